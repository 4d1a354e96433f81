// The window's push buttons: a gradient look, and mouse-down / mouse-up for any
// mouse button (the scroll buttons scroll while any button is held on them).
#pragma once

#include <QPushButton>

class TXiButton : public QPushButton {
  Q_OBJECT
 public:
  explicit TXiButton(const QString& caption, QWidget* parent = nullptr);

 signals:
  void mouseDown();
  void mouseUp();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};
