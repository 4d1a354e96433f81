// The one message, once the window is up, that lists the image files the editor
// could not read (they draw as the placeholder checker).
#pragma once

#include <string>
#include <vector>

#include "render/frame_types.h"

class QObject;
class UserPrompts;

inline constexpr const char* kUnreadableImagesTitle = "Не удалось прочитать изображения:";
// More files than this are summed up in one last line, so the box fits the screen.
constexpr size_t kMaxListedImages = 20;

// The title, then one line "name: reason" per file, names relative to programDir
// when they lie below it, in UTF-8.
std::string UnreadableImagesText(const std::vector<UnreadableImage>& images,
                                 const std::string& programDir);

// When images (the loader's record) names files, the message shows through
// prompts as soon as the event loop runs, which is after the window is shown.
// `owner` ends the wait early when it goes first; prompts must outlive it.
void ReportUnreadableImagesOnceShown(QObject* owner, UserPrompts& prompts,
                                     const std::vector<UnreadableImage>& images,
                                     const std::string& programDir);
