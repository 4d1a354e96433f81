#include "app/startup.h"

#include <QApplication>
#include <QImage>
#include <QStringList>
#include <QVBoxLayout>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "app/catalogue_progress.h"
#include "app/input.h"
#include "app/startup_log.h"
#include "app/unreadable_images.h"
#include "audio/music.h"
#include "audio/ogg_binding.h"
#include "audio/sound_device.h"
#include "editor/camera_moves.h"
#include "editor/editor_settings.h"
#include "editor/main_window.h"
#include "platform/program_dir.h"
#include "platform/x11_input.h"
#include "render/gl_view.h"
#include "render/renderer.h"
#include "render/view_font.h"
#include "render/view_geometry.h"

namespace {

// Panel3's size in device pixels, and its device pixels per logical pixel.
struct PanelPixels {
  int width = 0, height = 0;
  double ratio = 1;
};

PanelPixels PanelPixelsOf(const TForm1& form) {
  const QWidget* panel = form.ViewPanel();
  const double ratio = panel->devicePixelRatioF();
  return {int(std::lround(panel->width() * ratio)), int(std::lround(panel->height() * ratio)),
          ratio};
}

// First of all: the view surface fills Panel3, the scroll buttons stay above it, and
// the GL context the sky, the font and the catalogue load into exists.
void CreateViewSurface(TForm1& form, AppState& app) {
  if (app.ViewSurface == nullptr) {
    // The container takes the surface, and the panel the container and the layout.
    app.ViewSurface = new GlView;
    QWidget* container = QWidget::createWindowContainer(app.ViewSurface, form.ViewPanel());
    auto* layout = new QVBoxLayout(form.ViewPanel());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(container);
    form.RaiseOverlays();
    // A native id for the container parents the surface into Panel3 now, not at show.
    container->winId();
  }
  app.ViewWindow = static_cast<uintptr_t>(app.ViewSurface->winId());
  // Everything after draws or uploads: without a context that would be the end.
  if (!app.ViewSurface->CreateContext())
    throw std::runtime_error(
        "Не удалось создать контекст OpenGL для окна просмотра: на этом экране рисовать "
        "уровень нельзя.");
}

// Held open from before the start-up log opens until after it closes; closed quietly
// when anything in between throws.
using ConfigFile = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

ConfigFile OpenConfigFile(const std::string& programDir) {
  const std::string path = programDir + kConfigFile;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr)
    throw EInOutError("Не удалось открыть файл настроек " + path + " (" + std::strerror(errno) +
                      ")");
  return ConfigFile(file, &std::fclose);
}

void StartImageLibrary(TLogFile& log) {
  try {
    // A library that reports failure counts as one that raised.
    LogWrite(log, InitImageLibrary() ? logtext::kImageLibraryOk : logtext::kImageLibraryFalse);
  } catch (...) {
    LogWrite(log, logtext::kImageLibraryFalse);
  }
}

void FillGeneratorLists(TForm1& form) {
  QStringList variants;
  for (int i = 1; i <= kGeneratorVariants; ++i) variants << QString::number(i);
  form.FillGeneratorLists({QStringLiteral("Корабли"), QStringLiteral("Астеройды")}, variants);
}

// A copy the image owns: the renderer's pixels go when the loaded list does.
QImage ThumbnailImage(const ThumbnailPixels& thumbnail) {
  constexpr int kRgbaBytes = 4;
  if (thumbnail.rgba.empty()) return {};
  return QImage(thumbnail.rgba.data(), thumbnail.width, thumbnail.height,
                thumbnail.width * kRgbaBytes, QImage::Format_RGBA8888)
      .copy();
}

// The catalogue may be long: keep the window answering while it loads, and show
// how far it is when that takes a while. The level's entries are the renderer's,
// in its order; their thumbnails come back for the list, by entry.
std::vector<QImage> LoadCatalogueShowingProgress(TForm1& form, Renderer& renderer,
                                                 T_XObject_System& system,
                                                 const std::string& programDir) {
  CatalogueProgress progress(&form, renderer, CountCatalogueFiles(programDir));
  std::vector<QImage> thumbnails;
  for (const CatalogueImage& image :
       renderer.LoadSpriteCatalogue(programDir, [] { QCoreApplication::processEvents(); })) {
    AddCatalogueEntry(system, image.name, image.pixelSize);
    thumbnails.push_back(ThumbnailImage(image.thumbnail));
  }
  return thumbnails;
}

}  // namespace

void StartUp(TForm1& form, AppState& app) {
  form.Session().EditorMode = kModeNone;
  CreateViewSurface(form, app);
  ConfigFile config = OpenConfigFile(app.ProgramDir);
  TLogFile& log = app.LogFile;
  LogOpen(log, OpenableStartupLogPath(app.ProgramDir, kLogFile));
  StartImageLibrary(log);
  StartInputDevices(app);
  app.Render.LoadSky(app.ProgramDir);
  app.SoundDevice = std::make_unique<TDXSound>();
  LogWrite(log, app.SoundDevice->Init(app.ViewWindow) ? logtext::kSoundOk : logtext::kSoundFalse);
  LogWrite(log, OggReady() ? logtext::kOggOk : logtext::kOggFalse);
  PlayMusic(app.Music, app.SoundDevice.get(), app.ProgramDir + kMusicFile, true);
  app.MainFont =
      app.Render.CreateBitmapFont(kFontFace, kFontPointSize, kFontAtlasSize, form.logicalDpiY());
  LogClose(log);
  if (std::fclose(config.release()) != 0) throw EInOutError("Не удалось закрыть файл настроек");

  app.Camera.NearPlane = kNearPlane;
  app.Camera.FarPlane = kFarPlane;
  app.Camera.CameraY = kCameraStartY;
  app.Camera.Height = StoredCameraHeight();
  const PanelPixels panel = PanelPixelsOf(form);
  ApplyProjection(app, panel.width, panel.height, panel.ratio);

  Level& level = form.Document();
  level.AllocateRows();
  const std::vector<QImage> thumbnails =
      LoadCatalogueShowingProgress(form, app.Render, level.SpriteSystem, app.ProgramDir);
  form.SetCatalogue(level.SpriteSystem.CatalogueNames, thumbnails);
  app.SkyPosition = {0, 0, 0};
  SetIconSize(level.GeneratorSystem, app.Render.LoadGeneratorIcon(app.ProgramDir));
  FillGeneratorLists(form);
  app.Render.LoadGunImage(app.ProgramDir);
  ReportUnreadableImagesOnceShown(&form, form.Prompts(), app.Render.TakeUnreadableImages(),
                                  app.ProgramDir);
}

void FormCreate(TForm1& form, AppState& app) {
  app.ProgramDir = ComputeProgramDir();
  StartUp(form, app);
  app.EngineReady = true;
}

void FormDestroy(AppState& app) {
  ReleaseInputDevices(app.Input);
  if (app.EngineReady) {
    FreeMusicPlayer(app.Music);
    app.SoundDevice.reset();  // after the player that streams into it
    if (app.ViewSurface != nullptr) app.ViewSurface->DeleteContext();
  }
  app.EngineReady = false;
}

void ApplyProjection(AppState& app, int panelWidth, int panelHeight, double pixelRatio) {
  app.ViewWidth = panelWidth;
  app.ViewHeight = panelHeight;
  app.PixelRatio = pixelRatio;
  app.ClipPlaneScale = ClipPlaneScale(app.Camera.Height);
  // A narrower view reaches less far sideways: the level's middle stays in view.
  app.Camera.CameraX = ClampCameraX(app.Camera.CameraX, app.View(), app.Camera.Height);
  SetProjection(panelWidth, panelHeight, app.Camera, pixelRatio);
}

void FormResize(TForm1& form, AppState& app) {
  if (!app.EngineReady) return;
  app.ViewSurface->MakeCurrent();
  const PanelPixels panel = PanelPixelsOf(form);
  ApplyProjection(app, panel.width, panel.height, panel.ratio);
}

void FollowViewSize(TForm1& form, AppState& app) {
  const PanelPixels panel = PanelPixelsOf(form);
  if (panel.width != app.ViewWidth || panel.height != app.ViewHeight ||
      panel.ratio != app.PixelRatio || ClipPlaneScale(app.Camera.Height) != app.ClipPlaneScale)
    ApplyProjection(app, panel.width, panel.height, panel.ratio);
}
