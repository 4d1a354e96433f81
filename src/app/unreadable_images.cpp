/*
 * Builds one error text from a list of image failures and shows it through a zero-length timer, so
 * the box waits for the event loop.
 */
#include "app/unreadable_images.h"

#include <QString>
#include <QTimer>
#include <algorithm>

#include "editor/user_prompts.h"

namespace {
std::string Utf8OfLocal(const std::string& bytes) {
  return QString::fromLocal8Bit(bytes.data(), qsizetype(bytes.size())).toStdString();
}
}  // namespace

std::string UnreadableImagesText(const std::vector<UnreadableImage>& images,
                                 const std::string& programDir) {
  std::string text = kUnreadableImagesTitle;
  const size_t listed = std::min(images.size(), kMaxListedImages);
  for (size_t i = 0; i < listed; ++i) {
    const std::string& path = images[i].fileName;
    // A plain prefix test: with programDir "/a/", "/a/b.png" is listed as "b.png". An empty
    // programDir leaves paths whole.
    const bool below = !programDir.empty() && path.compare(0, programDir.size(), programDir) == 0;
    text +=
        "\n" + Utf8OfLocal(below ? path.substr(programDir.size()) : path) + ": " + images[i].reason;
  }
  // With 23 images, 20 get a line and this one counts the other 3.
  if (images.size() > listed) text += "\n… и ещё " + std::to_string(images.size() - listed);
  return text;
}

void ReportUnreadableImagesOnceShown(QObject* owner, UserPrompts& prompts,
                                     const std::vector<UnreadableImage>& images,
                                     const std::string& programDir) {
  if (images.empty()) return;
  // The text is built now and captured by value, so the timer doesn't depend on images or
  // programDir staying alive.
  QTimer::singleShot(0, owner, [&prompts, text = UnreadableImagesText(images, programDir)] {
    prompts.ShowError(text);
  });
}
