#include "app/catalogue_progress.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QProgressDialog>

#include "render/renderer.h"

namespace {
// Wide enough that the dialog does not change size with each file name.
constexpr int kDialogMinimumWidth = 420;
}  // namespace

QString CatalogueProgressText(int number, int total, const QString& fileName) {
  return QStringLiteral("Загрузка изображений: %1 из %2\n%3").arg(number).arg(total).arg(fileName);
}

CatalogueProgress::CatalogueProgress(QWidget* parent, Renderer& renderer, int total)
    : renderer_(renderer), total_(total) {
  if (total_ > 0) {
    dialog_ = std::make_unique<QProgressDialog>(parent);
    dialog_->setWindowTitle(QGuiApplication::applicationDisplayName());
    dialog_->setCancelButton(nullptr);
    dialog_->setMinimumWidth(kDialogMinimumWidth);
    dialog_->setRange(0, total_);
    dialog_->setMinimumDuration(kProgressShowDelayMs);
    // The first value starts the dialog's clock; it shows itself once the delay has
    // passed and the window's events are processed (the catalogue scan does that).
    dialog_->setValue(0);
  }
  previous_ = renderer_.SetImageLoadObserver(
      [this](const std::string& fileName) { FileStarting(fileName); });
}

CatalogueProgress::~CatalogueProgress() { renderer_.SetImageLoadObserver(std::move(previous_)); }

void CatalogueProgress::FileStarting(const std::string& fileName) {
  if (dialog_ && started_ < total_) {
    ++started_;
    const QString name =
        QFileInfo(QString::fromLocal8Bit(fileName.data(), qsizetype(fileName.size()))).fileName();
    dialog_->setLabelText(CatalogueProgressText(started_, total_, name));
    dialog_->setValue(started_ - 1);
  }
  if (previous_) previous_(fileName);
}
