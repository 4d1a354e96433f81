/*
 * Fills, filters and highlights a list in which the row number serves as the catalogue entry.
 * FillCatalogueList appends, so the two agree only if the list starts empty; the filter hides rows
 * instead of removing them, which keeps the numbering.
 */
#include "editor/catalogue_list.h"

#include <QIcon>
#include <QImage>
#include <QListWidget>
#include <QPixmap>

#include "render/frame_types.h"

void FillCatalogueList(QListWidget* list, const std::vector<std::string>& names,
                       const std::vector<QImage>& thumbnails) {
  list->setIconSize(QSize(kCatalogueThumbnailSide, kCatalogueThumbnailSide));
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    auto* item = new QListWidgetItem(QString::fromLocal8Bit(name.data(), qsizetype(name.size())));
    // The thumbnails may be fewer than the names, so the index is checked before the image.
    if (i < thumbnails.size() && !thumbnails[i].isNull())
      item->setIcon(QIcon(QPixmap::fromImage(thumbnails[i])));
    list->addItem(item);
  }
}

void FilterCatalogueList(QListWidget* list, const QString& text) {
  const QString piece = text.trimmed();
  for (int row = 0; row < list->count(); ++row) {
    QListWidgetItem* item = list->item(row);
    // Every string contains the empty one, so blank text unhides each row.
    item->setHidden(!item->text().contains(piece, Qt::CaseInsensitive));
  }
}

void ShowCatalogueEntry(QListWidget* list, int32_t entry) {
  if (entry >= 0 && entry < list->count()) {
    list->setCurrentRow(int(entry));
  } else {
    // Nothing lit; the current row stays, as the row the next choice starts from.
    list->clearSelection();
  }
}
