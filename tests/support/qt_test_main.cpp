// The one main of the test programs that need Qt's application object. Qt's
// platform comes from the environment the test run gives (offscreen for the window
// tests, the Xvfb display for those that draw), so one main serves both.
#include <gtest/gtest.h>

#include <QApplication>

#include "support/temp_folder.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Listing the tests (at build or discovery time) needs no display and no application.
  if (testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  // Number text must not follow the machine's locale.
  qputenv("LC_ALL", "C");
  // Recovery files and anything else kept in the user's data folder go to this
  // run's own folder: never the user's, nor one another run on the machine shares.
  const TempFolder dataHome;
  qputenv("XDG_DATA_HOME", QByteArray::fromStdString(dataHome.path()));
  // Settings too (the window's place, the zoom): a run starts from none.
  const TempFolder configHome;
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(configHome.path()));
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
