/*
 * Hands error text to the current prompts, which display it.
 */
#include "editor/error_report.h"

#include "editor/user_prompts.h"

void ReportError(const std::string& text) { Prompts().ShowError(text); }
