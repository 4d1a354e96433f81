// The editor's tests need a QApplication for the real widgets (offscreen).
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  // Also when the test list is discovered outside ctest's environment.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Recovery files go to the build's folder, never the user's, nor one that
  // other test runs on the machine share.
  qputenv("XDG_DATA_HOME", TARVELON_TEST_DATA_HOME);
  qputenv("LC_ALL", "C");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
