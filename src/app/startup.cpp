#include "app/startup.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QVBoxLayout>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/catalogue_progress.h"
#include "app/globals.h"
#include "app/input.h"
#include "app/startup_log.h"
#include "app/unreadable_images.h"
#include "audio/music.h"
#include "audio/ogg_binding.h"
#include "audio/sound_device.h"
#include "editor/main_window.h"
#include "platform/gl_view.h"
#include "platform/program_dir.h"
#include "platform/x11_input.h"
#include "render/font.h"
#include "render/generator_draw.h"
#include "render/gl_context.h"
#include "render/gun_draw.h"
#include "render/sky.h"
#include "render/sprite_draw.h"
#include "render/textures.h"

GlView* ViewSurface = nullptr;
uintptr_t ViewWindow = 0;

namespace {

// Steps 2 and 3: the view surface fills Panel3, the scroll buttons stay above it.
void CreateViewSurface(TForm1& form) {
  if (ViewSurface == nullptr) {
    ViewSurface = new GlView;
    QWidget* container = QWidget::createWindowContainer(ViewSurface, form.Panel3);
    auto* layout = new QVBoxLayout(form.Panel3);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(container);
    form.RaiseOverlays();
    // A native id for the container parents the surface into Panel3 now, not at show.
    container->winId();
  }
  ViewWindow = static_cast<uintptr_t>(ViewSurface->winId());
  ViewSurface->CreateContext();
}

// Held open from step 4 to step 14; closed quietly when a step between throws.
using ConfigFile = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

ConfigFile OpenConfigFile() {
  const std::string path = ProgramDir + kConfigFile;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr)
    throw EInOutError("Не удалось открыть файл настроек " + path + " (" + std::strerror(errno) +
                      ")");
  return ConfigFile(file, &std::fclose);
}

void StartImageLibrary() {
  try {
    // A library that reports failure counts as one that raised.
    LogWrite(InitImageLibrary() ? logtext::kImageLibraryOk : logtext::kImageLibraryFalse);
  } catch (...) {
    LogWrite(logtext::kImageLibraryFalse);
  }
}

void FillGeneratorLists(TForm1& form) {
  form.ComboBox1->addItem(QStringLiteral("Корабли"));
  form.ComboBox1->addItem(QStringLiteral("Астеройды"));
  for (int i = 1; i <= kGeneratorVariants; ++i) form.ComboBox2->addItem(QString::number(i));
}

// The catalogue may be long: keep the window answering while it loads, and show
// how far it is when that takes a while.
void LoadCatalogueShowingProgress(TForm1& form) {
  CatalogueProgress progress(&form, CountCatalogueFiles());
  LoadSpriteCatalogue(SpriteSystem, [] { QCoreApplication::processEvents(); });
}

}  // namespace

void StartUp(TForm1& form) {
  EditorMode = kModeNone;
  CreateViewSurface(form);
  ConfigFile config = OpenConfigFile();
  LogOpen(ProgramDir + kLogFile);
  StartImageLibrary();
  StartInputDevices();
  InitSky();
  SoundDevice = new TDXSound;
  LogWrite(SoundDevice->Init(ViewWindow) ? logtext::kSoundOk : logtext::kSoundFalse);
  LogWrite(OggReady() ? logtext::kOggOk : logtext::kOggFalse);
  PlayMusic(ProgramDir + kMusicFile, true);
  MainFont = CreateBitmapFont(kFontFace, kFontPointSize, kFontAtlasSize, form.logicalDpiY());
  LogClose();
  if (std::fclose(config.release()) != 0) throw EInOutError("Не удалось закрыть файл настроек");

  Camera.NearPlane = kNearPlane;
  Camera.FarPlane = kFarPlane;
  Camera.CameraY = kCameraStartY;
  SetProjection(form.Panel3->width(), form.Panel3->height());

  LoadCatalogueShowingProgress(form);
  for (const std::string& name : SpriteSystem.CatalogueNames)
    form.ListBox1->addItem(QString::fromLocal8Bit(name.data(), qsizetype(name.size())));
  SkyPosition = {0, 0, 0};
  InitGenerators(GeneratorSystem);
  FillGeneratorLists(form);
  InitGuns(GunSystem);
  ReportUnreadableImagesOnceShown(&form, ProgramDir);
}

void FormCreate(TForm1& form) {
  ProgramDir = ComputeProgramDir();
  StartUp(form);
  EngineReady = true;
}

void FormDestroy() {
  ReleaseInputDevices();
  if (EngineReady) {
    FreeMusicPlayer();
    if (ViewSurface != nullptr) ViewSurface->DeleteContext();
  }
  EngineReady = false;
}

void FormResize(TForm1& form) {
  if (!EngineReady) return;
  ViewSurface->MakeCurrent();
  SetProjection(form.Panel3->width(), form.Panel3->height());
}
