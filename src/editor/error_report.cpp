/*
 * Hands the text to UserPrompts, which the header only forward-declares.
 */
#include "editor/error_report.h"

#include "editor/user_prompts.h"

void ReportError(UserPrompts& prompts, const std::string& text) { prompts.ShowError(text); }
