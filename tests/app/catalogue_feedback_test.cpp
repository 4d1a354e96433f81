// Start-up from a program folder with a slow catalogue and broken images: the
// progress dialog while the catalogue loads, and the one message about the files
// that could not be read once the window is up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProgressDialog>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "app/catalogue_progress.h"
#include "app/startup.h"
#include "app/unreadable_images.h"
#include "editor/main_window.h"
#include "editor/user_prompts.h"
#include "render/gl_view.h"
#include "render/renderer.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Slow enough per file that the bundled catalogue outlasts the dialog's delay.
constexpr std::chrono::milliseconds kDelayPerImage{100};

// Messages and errors go into one list in order of arrival, so the tests count both alike. The
// questions answer at once with Cancel or no file, so nothing waits for a user.
class RecordingPrompts : public UserPrompts {
 public:
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void ShowError(const std::string& text) override { messages.push_back(text); }
  UnsavedChoice AskUnsavedChanges() override { return UnsavedChoice::Cancel; }
  std::optional<std::string> ChooseMapToOpen() override { return std::nullopt; }
  std::optional<std::string> ChooseMapToSave() override { return std::nullopt; }
  std::vector<std::string> messages;
};

// The progress dialog as a file load found it.
struct SeenProgress {
  std::string fileName;
  QString label;
  int maximum;
};

// One start-up serves the whole suite, since each image load costs the delay. SetUpTestSuite
// copies the data, plants three broken images, runs StartUp under a recording observer and notes
// the counts; the tests then read what that left. The members are static because the suite's
// set-up and the captureless observer have no fixture object to reach them through.
class SlowCatalogueStartUp : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    temp_ = std::make_unique<TempFolder>();
    folder_ = temp_->path();
    fs::copy(TARVELON_DATA_DIR, folder_, fs::copy_options::recursive);
    std::ofstream{folder_ / "qirel_resurs/sprites/empty.png"};
    std::ofstream(folder_ / "qirel_resurs/sprites/note.png") << "a note, not a picture\n";
    // Truncating replaces the good sky copied above, while the two sprites are extra files. Each
    // temporary stream closes at the end of its statement, so StartUp finds finished files.
    std::ofstream(folder_ / "qirel_resurs/sky/g.jpg", std::ios::trunc) << "no sky here\n";
    app_ = new AppState;
    // The renderer appends its relative paths directly, so the folder must end in a slash.
    app_->ProgramDir = folder_.string() + "/";
    form_ = new TForm1(prompts_);
    // Installed before StartUp, as the renderer calls it ahead of each load. It waits first and
    // looks afterwards; a load made while no dialog is visible leaves no entry.
    app_->Render.SetImageLoadObserver([](const std::string& fileName) {
      std::this_thread::sleep_for(kDelayPerImage);
      for (const QProgressDialog* dialog : form_->findChildren<QProgressDialog*>())
        if (dialog->isVisible())
          seen_.push_back({fileName, dialog->labelText(), dialog->maximum()});
    });
    StartUp(*form_, *app_);
    app_->EngineReady = true;
    // Later loads are neither delayed nor recorded.
    app_->Render.SetImageLoadObserver({});
    // Counted before the window is shown and events run, so a message that came too early can be
    // told from one that came on time.
    messagesBeforeLoop_ = prompts_.messages.size();
    progressLeft_ = form_->findChildren<QProgressDialog*>().size();
    form_->show();
    QApplication::processEvents();
  }
  static void TearDownTestSuite() {
    // FormDestroy takes the application state, so it runs before that is deleted; the folder goes
    // last.
    FormDestroy(*app_);
    delete form_;
    delete app_;
    temp_.reset();
  }
  static inline std::unique_ptr<TempFolder> temp_;
  static inline fs::path folder_;
  static inline AppState* app_ = nullptr;
  static inline TForm1* form_ = nullptr;
  static inline RecordingPrompts prompts_;
  static inline std::vector<SeenProgress> seen_;
  static inline size_t messagesBeforeLoop_ = 0;
  static inline size_t progressLeft_ = 0;
};

TEST_F(SlowCatalogueStartUp, ProgressShowsNumberOfTotalAndTheFileName) {
  const T_XObject_System& sprites = form_->Document().SpriteSystem;
  const std::vector<std::string>& names = sprites.CatalogueNames;
  // An empty record would let the loop pass without checking anything and make back() below
  // undefined.
  ASSERT_FALSE(seen_.empty()) << "no progress during a catalogue that took seconds";
  EXPECT_EQ(progressLeft_, 0u) << "the dialog outlived the catalogue";
  for (const SeenProgress& seen : seen_) {
    const std::string name = fs::path(seen.fileName).filename().string();
    const auto at = std::find(names.begin(), names.end(), name);
    ASSERT_NE(at, names.end()) << seen.fileName << " is no catalogue file";
    // Entry 0 is shown as number 1.
    const int number = static_cast<int>(at - names.begin()) + 1;
    EXPECT_EQ(seen.label,
              CatalogueProgressText(number, sprites.CatalogueCount, QString::fromStdString(name)));
    EXPECT_EQ(seen.maximum, sprites.CatalogueCount);
  }
  EXPECT_EQ(fs::path(seen_.back().fileName).filename().string(), names.back());
}

TEST_F(SlowCatalogueStartUp, OneMessageOnceShownNamesEachUnreadableFileWithItsReason) {
  EXPECT_EQ(messagesBeforeLoop_, 0u) << "the message came before the window was up";
  ASSERT_EQ(prompts_.messages.size(), 1u);
  const std::string& text = prompts_.messages[0];
  // rfind from position 0 can only match at the start, so this asks whether the text begins with
  // the title.
  EXPECT_EQ(text.rfind(kUnreadableImagesTitle, 0), 0u) << text;
  for (const char* file : {"qirel_resurs/sky/g.jpg: ", "qirel_resurs/sprites/empty.png: ",
                           "qirel_resurs/sprites/note.png: "})
    EXPECT_NE(text.find(std::string("\n") + file), std::string::npos) << file << " in " << text;
  // Three line breaks mean the title and one line for each broken file, with nothing more.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3) << text;
}

TEST_F(SlowCatalogueStartUp, BrokenSpritesStayInTheCatalogueAsThePlaceholder) {
  // PlaceholderTexture may have to make its texture, which needs a current context.
  app_->ViewSurface->MakeCurrent();
  const T_XObject_System& sprites = form_->Document().SpriteSystem;
  for (const char* name : {"empty.png", "note.png"}) {
    const auto& names = sprites.CatalogueNames;
    const auto at = std::find(names.begin(), names.end(), name);
    ASSERT_NE(at, names.end()) << name;
    const size_t i = static_cast<size_t>(at - names.begin());
    EXPECT_EQ(app_->Render.CatalogueTexture(int32_t(i)), app_->Render.PlaceholderTexture()) << name;
    EXPECT_EQ(sprites.CatalogueSizes[i].x, kPlaceholderSide);
    EXPECT_EQ(sprites.CatalogueSizes[i].y, kPlaceholderSide);
  }
  EXPECT_EQ(app_->Render.SkyTexture(), app_->Render.PlaceholderTexture());
}

TEST(UnreadableImagesText, ListsNamesBelowTheProgramFolderAndSumsUpTheRest) {
  std::vector<UnreadableImage> images = {{"/game/qirel_resurs/gun/p1.png", "could not open file"},
                                         {"/elsewhere/x.png", "invalid value"}};
  EXPECT_EQ(UnreadableImagesText(images, "/game/"),
            std::string(kUnreadableImagesTitle) +
                "\nqirel_resurs/gun/p1.png: could not open file\n/elsewhere/x.png: invalid value");
  // Three more than the list holds: kMaxListedImages file lines and one summary line make
  // kMaxListedImages + 1 breaks after the title. As the entries are equal, this also shows that
  // duplicates are not merged.
  images.assign(kMaxListedImages + 3, {"/game/a.png", "r"});
  const std::string text = UnreadableImagesText(images, "/game/");
  EXPECT_EQ(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')), kMaxListedImages + 1);
  EXPECT_NE(text.find("\n… и ещё 3"), std::string::npos) << text;
}

}  // namespace
