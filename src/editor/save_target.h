// The decisions a save makes before it writes, as plain functions so whoever
// runs the save (the window, the document) asks the same questions.
#pragma once

#include <string>

// The name Save As writes to: the chosen one, with ".map" added unless it
// already ends with it ("test.mapping" becomes "test.mapping.map").
std::string WithMapExtension(const std::string& chosen);

// True when writing the level to path would replace an existing file that is
// not the level's own (ownPath, "" for a level without a file): the designer
// is asked first. The same file under another spelling or through a link is
// the level's own.
bool ReplacesAnotherFile(const std::string& path, const std::string& ownPath);

// "Файл «…» уже существует.\nЗаменить его?" for path.
std::string ReplaceQuestion(const std::string& path);
