// The window's controls as a test reaches them: by object name, as the window
// names them, since the window keeps its pointers to itself.
#pragma once

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <stdexcept>
#include <string>

#include "editor/level_check.h"
#include "editor/main_window.h"
#include "editor/objects_panel.h"
#include "editor/overview_strip.h"
#include "editor/panels/generator_panel.h"
#include "editor/panels/gun_panel.h"
#include "editor/panels/sprite_panel.h"
#include "editor/xi_button.h"

// All of them: the window's and its described tabs'.
#define TFORM1_CONTROLS(X)  \
  TFORM1_WINDOW_CONTROLS(X) \
  SPRITE_PANEL_CONTROLS(X) GENERATOR_PANEL_CONTROLS(X) GUN_PANEL_CONTROLS(X)

struct FormControls {
#define FORM_CONTROL_MEMBER(Type, Name) Type *Name = nullptr;
  TFORM1_CONTROLS(FORM_CONTROL_MEMBER)
#undef FORM_CONTROL_MEMBER
};

// Every control of the window, found by name; a missing one throws, naming it.
inline FormControls Controls(const TForm1 &form) {
  FormControls c;
  const auto find = [&form](auto *&control, const char *name) {
    control = form.findChild<std::remove_reference_t<decltype(control)>>(QString::fromLatin1(name));
    if (control == nullptr) throw std::logic_error(std::string("no control named ") + name);
  };
#define FORM_CONTROL_FIND(Type, Name) find(c.Name, #Name);
  TFORM1_CONTROLS(FORM_CONTROL_FIND)
#undef FORM_CONTROL_FIND
  return c;
}
