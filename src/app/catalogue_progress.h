// Progress of the sprite catalogue's load: a dialog with a bar, "n из N" and the
// name of the file being loaded, which shows only when the load lasts longer than
// kProgressShowDelayMs, so a quick start shows nothing.
#pragma once

#include <QString>
#include <memory>
#include <string>

#include "render/frame_types.h"

class QProgressDialog;
class QWidget;
class Renderer;

constexpr int kProgressShowDelayMs = 500;

// The dialog's text while file number `number` (from 1) of `total` loads.
QString CatalogueProgressText(int number, int total, const QString& fileName);

// Follows every image load of renderer while it lives (through the loader's
// observer, calling the observer it replaced after its own update) and closes the
// dialog when it goes. With a total of 0 it shows nothing.
class CatalogueProgress {
 public:
  CatalogueProgress(QWidget* parent, Renderer& renderer, int total);
  ~CatalogueProgress();
  CatalogueProgress(const CatalogueProgress&) = delete;
  CatalogueProgress& operator=(const CatalogueProgress&) = delete;

 private:
  void FileStarting(const std::string& fileName);

  Renderer& renderer_;
  std::unique_ptr<QProgressDialog> dialog_;
  int total_ = 0;
  int started_ = 0;
  ImageLoadObserver previous_;
};
