// A click on the view must leave the keyboard with the widgets beside it: the view
// window takes no focus, so typing still reaches the edit box that had it. Needs a
// real click (the window system decides activation), made with xdotool.
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QVBoxLayout>

#include "gl_fixture.h"
#include "render/gl_view.h"

namespace {
// Far from where the other render tests put their windows, so the real pointer
// never passes over them.
constexpr QPoint kWindowPlace(700, 500);
constexpr int kSettleMs = 300;

void Xdotool(const QStringList& args) {
  ASSERT_EQ(QProcess::execute("xdotool", args), 0) << args.join(' ').toStdString();
}

TEST(KeyboardFocus, ClickOnTheViewLeavesTypingWithTheEditBox) {
  if (QStandardPaths::findExecutable("xdotool").isEmpty()) GTEST_SKIP() << "xdotool missing";
  EnsureApplication();
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* edit = new QLineEdit;
  layout->addWidget(edit);
  auto* view = new GlView;
  QWidget* container = QWidget::createWindowContainer(view, &window);
  container->setMinimumSize(200, 200);
  layout->addWidget(container);
  window.move(kWindowPlace);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ASSERT_TRUE(view->CreateContext());
  window.activateWindow();
  edit->setFocus();
  QTest::qWait(kSettleMs);
  ASSERT_TRUE(edit->hasFocus());

  const QPoint inView = container->mapToGlobal(QPoint(50, 50));
  Xdotool({"mousemove", QString::number(inView.x()), QString::number(inView.y()), "click", "1"});
  QTest::qWait(kSettleMs);
  Xdotool({"type", "ab"});
  QTest::qWait(kSettleMs);
  EXPECT_TRUE(edit->hasFocus());
  EXPECT_EQ(edit->text(), "ab");
}
}  // namespace
