/*
 * Settles a save's target name, whether it would overwrite a different file, and the question to
 * put then. The disk is only looked at through stat, and nothing is kept between calls.
 */
#include "editor/save_target.h"

#include <sys/stat.h>

#include <QByteArray>
#include <QFile>

namespace {

constexpr std::string_view kMapExtension = ".map";

// stat follows links, so device and inode match for any path to one file.
bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

std::string WithMapExtension(const std::string& chosen) {
  return chosen.ends_with(kMapExtension) ? chosen : chosen + std::string(kMapExtension);
}

bool ReplacesAnotherFile(const std::string& path, const std::string& ownPath) {
  struct stat target {};
  if (::stat(path.c_str(), &target) != 0) return false;  // nothing there to lose
  struct stat own {};
  return ownPath.empty() || ::stat(ownPath.c_str(), &own) != 0 || !SameFile(target, own);
}

std::string ReplaceQuestion(const std::string& path) {
  const std::string shown = QFile::decodeName(QByteArray::fromStdString(path)).toStdString();
  return "Файл «" + shown + "» уже существует.\nЗаменить его?";
}
