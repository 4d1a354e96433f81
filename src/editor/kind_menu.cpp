#include "editor/kind_menu.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>

#include "editor/editor_settings.h"

namespace {
struct KindEntry {
  ObjectKind kind;
  const char* menu;  // with its key in the View menu
  const char* name;  // object names: Show<name>1, Lock<name>1
};
constexpr KindEntry kEntries[] = {{ObjectKind::Sprite, "&Sprites", "Sprites"},
                                  {ObjectKind::Generator, "&Generators", "Generators"},
                                  {ObjectKind::Gun, "G&uns", "Guns"}};
}  // namespace

KindVisibilityMenu::KindVisibilityMenu(QMenu* view, QAction* before, QStatusBar* bar,
                                       QObject* parent)
    : QObject(parent), state_(StoredKindVisibility()) {
  for (const KindEntry& entry : kEntries) {
    auto* menu = new QMenu(QString::fromLatin1(entry.menu), view);
    view->insertMenu(before, menu);
    QAction* show = menu->addAction(QStringLiteral("&Show"));
    QAction* lock = menu->addAction(QStringLiteral("&Lock"));
    show->setObjectName(QStringLiteral("Show%1%2").arg(QLatin1String(entry.name)).arg(1));
    lock->setObjectName(QStringLiteral("Lock%1%2").arg(QLatin1String(entry.name)).arg(1));
    for (QAction* action : {show, lock}) action->setCheckable(true);
    show->setChecked(state_.Shown(entry.kind));
    lock->setChecked(state_.Locked(entry.kind));
    const ObjectKind kind = entry.kind;
    connect(show, &QAction::toggled, this,
            [this, kind](bool on) { Take(kind, on, state_.Locked(kind)); });
    connect(lock, &QAction::toggled, this,
            [this, kind](bool on) { Take(kind, state_.Shown(kind), on); });
  }
  view->insertSeparator(before);
  label_ = new QLabel(bar);
  label_->setObjectName(QStringLiteral("StatusKinds"));
  bar->addPermanentWidget(label_);
  ShowState();
}

void KindVisibilityMenu::Take(ObjectKind kind, bool shown, bool locked) {
  state_.SetShown(kind, shown);
  state_.SetLocked(kind, locked);
  StoreKindVisibility(state_);
  ShowState();
  emit changed(state_);
}

void KindVisibilityMenu::ShowState() {
  const QString text = QString::fromStdString(KindVisibilityText(state_));
  label_->setText(text);
  label_->setVisible(!text.isEmpty());
}
