/*
 * Builds the gun tab and moves the version typed in Edit6 to where it belongs: the template for
 * guns still to be placed, the guns being dropped, or the selected guns. ShowSelection goes the
 * other way and fills Edit6 from the selected gun. Guns are numbered from 1, so gun n is Items[n -
 * 1]. Changes to guns in the level are made on copies and handed to the document, while the
 * template is written directly.
 */
#include "editor/panels/gun_panel.h"

#include <QLabel>
#include <QLineEdit>

#include "editor/number_field.h"
#include "editor/panels/control_factory.h"
#include "editor/readout_text.h"
#include "editor/window_layout.h"
#include "editor/xi_button.h"

TabPanel* KindOf<TGun>::MakePanel(QTabWidget* pages, const PanelContext& context) {
  return new GunPanel(pages, context);
}

GunPanel::GunPanel(QTabWidget* pages, const PanelContext& context)
    : TabPanel(KindOf<TGun>::kKind, pages, context) {
  QWidget* tab = TabSheet3 = Page();
  Label15 = MakeLabel(tab, "X", window_layout::Label15);
  Label12 = MakeLabel(tab, "Y", window_layout::Label12);
  GunTarget = MakeTargetLabel(tab);
  XiButton11 = MakeButton(tab, "предыдущий", window_layout::XiButton11);
  Edit5 = MakeEdit(tab, "0", window_layout::Edit5);
  XiButton10 = MakeButton(tab, "следующий", window_layout::XiButton10);
  XiButton12 = MakeButton(tab, "Фокус", window_layout::XiButton12);
  XiButton13 = MakeButton(tab, "режим создания пушки", window_layout::XiButton13);
  XiButton14 = MakeButton(tab, "Выбор пушки", window_layout::XiButton14);
  XiButton15 = MakeButton(tab, "удалить", window_layout::XiButton15);
  Label11 = MakeLabel(tab, "Версия пушки", window_layout::Label11);
  Edit6 = MakeEdit(tab, "1", window_layout::Edit6);
// Comes last for the same reason as in the other tabs: each listed pointer is used here, so a
// control added to the list must be made above.
#define GUN_PANEL_NAME_CONTROL(Type, Name) Name->setObjectName(QStringLiteral(#Name));
  GUN_PANEL_CONTROLS(GUN_PANEL_NAME_CONTROL)
#undef GUN_PANEL_NAME_CONTROL
}

std::vector<TabPanel::Field> GunPanel::Fields() const {
  return {{Edit5, Field::Role::Number}, {Edit6, Field::Role::Value}};
}

void GunPanel::ShowSelection() {
  const int32_t number = selection().Current(Kind());
  const TGun* gun = FindObject(level().GunSystem, number);
  Edit5->setText(IntText(number));
  ShowPlace(Label15, Label12, GunTarget, gun ? &gun->X : nullptr, gun ? &gun->Y : nullptr);
  // Edit6 is left alone while the controls serve the template, or a selection change would
  // overwrite the version typed for the next gun.
  if (Target() == ControlTarget::Selected && gun) Edit6->setText(IntText(gun->Version));
  Edit6->setEnabled(ControlsUsable(gun != nullptr));
}

std::optional<PlaceTool::Placed> GunPanel::NextObject() {
  const auto version = ReadNumberField(Edit6, 0);
  if (!version) {
    RefuseClick(Edit6, Label11);
    return std::nullopt;
  }
  // Template gives the stored record itself, so the version stays there for later guns; the return
  // value is then made from it.
  session().Template<TGun>().Version = *version;
  return session().Template<TGun>();
}

void GunPanel::PrepareTemplate() {
  // An invalid text is passed over without refusing anything, and the template keeps the version
  // it had.
  if (const auto version = ReadNumberField(Edit6, 0)) session().Template<TGun>().Version = *version;
}

// A dropped gun keeps its version unless the designer typed another into the
// tab, which must then be valid; the dropped guns all take it, in the drop's step.
DropEdit GunPanel::AtDrop(int32_t grabbed) {
  // The text is compared with the grabbed gun alone. If that gun has version 3 and the box says
  // "3", no edit is returned, and other guns dropped with it keep their own versions too. The
  // number must name an existing gun, as it is used as an index unchecked.
  if (Edit6->text() == IntText(level().GunSystem.Items[size_t(grabbed - 1)].Version)) return {};
  const auto version = ReadNumberField(Edit6, 0);
  if (!version) {
    RefuseClick(Edit6, Label11);
    return {true, {}};
  }
  // The edit runs after this method has returned, so the version is captured by value. The guns to
  // change come from the moves passed in at that time.
  return {false, [this, version = *version](const std::vector<ObjectMove>& dropped) {
            TGun_System& guns = level().GunSystem;
            std::vector<std::pair<int32_t, TGun>> edits;
            for (const ObjectMove& move : dropped) {
              TGun edited = guns.Items[move.number - 1];
              edited.Version = version;
              if (edited.Version == kStandardGunVersion) ApplyStandardGunLook(edited);
              edits.emplace_back(move.number, edited);
            }
            // One Edit call takes all the changed copies together; no control is named as their
            // source.
            context_.document.Edit(edits, nullptr, QStringLiteral("Change gun version"));
          }};
}

// The next gun's while guns are placed; the carried gun takes it when dropped;
// otherwise the selected gun moves to the end of the list with it (and, as
// version 1, takes the standard look), the selection following; several
// selected guns take it where they are.
void GunPanel::VersionCommitted() {
  const auto version = ReadNumberField(Edit6, 0);
  if (!version || !EventsOn()) return;
  // The template takes the version alone here, and no gun in the level changes.
  if (Target() == ControlTarget::Template) {
    session().Template<TGun>().Version = *version;
    return;
  }
  // Carried guns are left to AtDrop, which reads Edit6 again when they are dropped.
  if (context_.select.Carrying(ObjectKind::Gun)) return;
  TGun_System& system = level().GunSystem;
  const std::vector<int32_t> guns = selection().TargetsOf(ObjectKind::Gun, system.Count);
  if (guns.size() > 1) {
    // Several guns change their version where they are, as one step.
    const BusyOperation busy(context_.status, int64_t(guns.size()));
    std::vector<std::pair<int32_t, TGun>> edits;
    for (const int32_t number : guns) {
      TGun edited = system.Items[number - 1];
      edited.Version = *version;
      if (edited.Version == kStandardGunVersion) ApplyStandardGunLook(edited);
      edits.emplace_back(number, edited);
    }
    context_.document.Edit(std::move(edits), Edit6, EditTextOf(Edit6));
    context_.host.ShowSelection();
    return;
  }
  // A reference into the selection, so the assignment after Readd changes the current gun itself.
  int32_t& current = selection().Current(ObjectKind::Gun);
  const TGun* selected = FindObject(system, current);
  // An equal version ends here; otherwise committing the same number again would still send the
  // gun to the end of the list.
  if (selected == nullptr || selected->Version == *version) return;
  // Copied before Readd changes the list that the pointer looks into.
  TGun edited = *selected;
  edited.Version = *version;
  // Asked before Readd, while the old number still names this gun.
  const bool chosen = selection().IsChosen(ObjectKind::Gun, current);
  context_.document.Readd(current, edited, Edit6, QStringLiteral("Change gun version"));
  // The gun is now last, so its number equals the count: with five guns, changing gun 2 makes it
  // gun 5, and the former guns 3 to 5 become 2 to 4.
  current = system.Count;
  // Only a gun that was chosen before is chosen again under its new number; one that was merely
  // current stays just current.
  if (chosen) selection().Choose(ObjectKind::Gun, {current});
  context_.host.ShowSelection();
}
