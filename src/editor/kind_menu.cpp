/*
 * Builds the menus from the stored state and keeps the checkmarks, the settings, the label and the
 * listeners in step. A toggled action calls Take, which updates state_, saves it, refreshes the
 * label through ShowState and then emits changed.
 */
#include "editor/kind_menu.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>

#include "editor/editor_settings.h"
#include "editor/kinds/kinds.h"

KindVisibilityMenu::KindVisibilityMenu(QMenu* view, QAction* before, QStatusBar* bar,
                                       QObject* parent)
    : QObject(parent), state_(StoredKindVisibility()) {
  // A submenu per kind, in the kinds' order, named by its description.
  ForEachRecordKind([&]<class Record>(std::type_identity<Record>) {
    const ObjectKind kind = KindOf<Record>::kKind;
    const QLatin1String name(KindOf<Record>::kMenuName);
    auto* menu = new QMenu(QString::fromLatin1(KindOf<Record>::kMenu), view);
    view->insertMenu(before, menu);
    QAction* show = menu->addAction(QStringLiteral("&Show"));
    QAction* lock = menu->addAction(QStringLiteral("&Lock"));
    show->setObjectName(QStringLiteral("Show%1%2").arg(name).arg(1));
    lock->setObjectName(QStringLiteral("Lock%1%2").arg(name).arg(1));
    for (QAction* action : {show, lock}) action->setCheckable(true);
    // Checked before the connections below are made, so setting up neither saves nor emits
    // changed.
    show->setChecked(state_.Shown(kind));
    lock->setChecked(state_.Locked(kind));
    // Each handler passes the other flag from state_, so a toggle changes one flag only. kind is
    // captured by value because the lambda outlives this loop.
    connect(show, &QAction::toggled, this,
            [this, kind](bool on) { Take(kind, on, state_.Locked(kind)); });
    connect(lock, &QAction::toggled, this,
            [this, kind](bool on) { Take(kind, state_.Shown(kind), on); });
  });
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
  // Emitted last, so a listener finds State() and the settings already up to date.
  emit changed(state_);
}

void KindVisibilityMenu::ShowState() {
  const QString text = QString::fromStdString(KindVisibilityText(state_));
  label_->setText(text);
  label_->setVisible(!text.isEmpty());
}
