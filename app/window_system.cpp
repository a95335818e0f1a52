// The checks of the window system before Qt starts: the platform named, its plugin, the X
// server or Wayland compositor it would connect to.
#include "app/window_system.h"

#include <xcb/xcb.h>

#include <QByteArray>
#include <QDir>
#include <QLibraryInfo>
#include <QStringList>
#include <cstdlib>
#include <utility>

#include "platform/local_socket.h"

namespace kivo {
namespace {

constexpr const char* Otherwise = "; for pictures without a window use `t3g render`";

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The value of a Qt option given before the file ("-platform NAME"), or empty.
std::string QtOption(int argc, const char* const* argv, const char* option) {
  const std::string single = std::string("-") + option, twice = "-" + single;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) break;
    if (argv[i] == single || argv[i] == twice) return argv[i + 1];
  }
  return {};
}

// Whether Qt finds the platform plugin of that name where it looks for one.
bool PluginInstalled(const std::string& platform, const std::string& extraFolder) {
  QStringList folders;
  if (!extraFolder.empty()) folders << QString::fromStdString(extraFolder);
  if (const char* path = std::getenv("QT_QPA_PLATFORM_PLUGIN_PATH"))
    folders << QString::fromLocal8Bit(path);
  for (const QString& folder : QString::fromLocal8Bit(qgetenv("QT_PLUGIN_PATH")).split(':'))
    if (!folder.isEmpty()) folders << folder + "/platforms";
  folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms";
  const QString name = "libq" + QString::fromStdString(platform);
  for (const QString& folder : folders) {
    const QStringList found = QDir(folder).entryList({name + ".so", name + "-*.so"}, QDir::Files);
    if (!found.isEmpty()) return true;
  }
  return false;
}

// Whether a Wayland compositor listens on the socket that WAYLAND_DISPLAY names.
bool CompositorAnswers(const std::string& display) {
  std::string path = display.empty() ? "wayland-0" : display;
  if (path.front() != '/') {
    const std::string runtime = Env("XDG_RUNTIME_DIR");
    if (runtime.empty()) return false;
    path = runtime + "/" + path;
  }
  return LocalSocketAnswers(path);
}

// Whether the X server of that display (empty: DISPLAY) accepts a connection. The connection it
// made is handed to `held` (closing one already there) rather than closed: an X server whose last
// client leaves resets itself, and refuses the connection Qt asks for a moment later.
bool XServerAnswers(const std::string& display, HeldDisplayConnection& held) {
  xcb_connection_t* connection = xcb_connect(display.empty() ? nullptr : display.c_str(), nullptr);
  if (xcb_connection_has_error(connection) != 0) {
    xcb_disconnect(connection);
    return false;
  }
  held = HeldDisplayConnection(connection);
  return true;
}

std::optional<std::string> WhyNotX(const std::string& display, HeldDisplayConnection& held) {
  const std::string named = display.empty() ? Env("DISPLAY") : display;
  if (named.empty()) {
    return "kivo: no display to open the window on (DISPLAY is not set): start it in a graphical "
           "session or under xvfb-run" +
           std::string(Otherwise);
  }
  if (!XServerAnswers(named, held)) {
    return "kivo: the X server of display " + named +
           " does not answer: start it, or let this user use it (xhost, xauth)" + Otherwise;
  }
  if (Env("QT_XCB_GL_INTEGRATION") == "none") {
    return "kivo: OpenGL is switched off (QT_XCB_GL_INTEGRATION=none) and the window needs it: "
           "unset QT_XCB_GL_INTEGRATION" +
           std::string(Otherwise);
  }
  return std::nullopt;
}

std::optional<std::string> WhyNotWayland() {
  const std::string display = Env("WAYLAND_DISPLAY");
  if (!CompositorAnswers(display)) {
    return "kivo: no Wayland compositor answers on " +
           (display.empty() ? std::string("wayland-0 (WAYLAND_DISPLAY is not set)") : display) +
           ": start kivo in a Wayland session, or use an X display (QT_QPA_PLATFORM=xcb)" +
           Otherwise;
  }
  return std::nullopt;
}

// What Qt would make of one platform of its list: it skips a platform whose plugin is missing or
// whose display does not answer, and takes the first that starts.
struct Verdict {
  bool Taken = false;              // Qt would start on it
  std::optional<std::string> Why;  // why the window cannot be shown on it, or why it was skipped
};

Verdict Judge(const std::string& platformName, const std::string& display,
              const std::string& pluginFolder, HeldDisplayConnection& held) {
  const std::string platform = platformName.substr(0, platformName.find(':'));
  const bool wayland = platform.rfind("wayland", 0) == 0;
  if (!PluginInstalled(platform, pluginFolder)) {
    return {false, "kivo: Qt's platform plugin '" + platform + "' is not installed" +
                       (wayland ? std::string(": install the package qt6-wayland, or use an X "
                                              "display (QT_QPA_PLATFORM=xcb)")
                                : std::string(": choose another with -platform or "
                                              "QT_QPA_PLATFORM")) +
                       Otherwise};
  }
  if (platform == "offscreen" || platform == "minimal" || platform == "minimalegl") {
    return {true, "kivo: the platform '" + platform + "' shows no window, and the viewer is one" +
                      Otherwise};
  }
  if (platform == "xcb") {
    std::optional<std::string> why = WhyNotX(display, held);
    // Without OpenGL the platform starts, and the window fails.
    const bool started = !why || Env("QT_XCB_GL_INTEGRATION") == "none";
    return {started, why};
  }
  if (wayland) {
    std::optional<std::string> why = WhyNotWayland();
    return {!why, why};
  }
  return {true, std::nullopt};  // another platform (eglfs, vnc, ...) is the user's own choice
}

}  // namespace

HeldDisplayConnection::HeldDisplayConnection(xcb_connection_t* connection)
    : connection_(connection) {}

HeldDisplayConnection::HeldDisplayConnection(HeldDisplayConnection&& other) noexcept
    : connection_(std::exchange(other.connection_, nullptr)) {}

HeldDisplayConnection& HeldDisplayConnection::operator=(HeldDisplayConnection&& other) noexcept {
  if (this != &other) {
    if (connection_) xcb_disconnect(connection_);
    connection_ = std::exchange(other.connection_, nullptr);
  }
  return *this;
}

HeldDisplayConnection::~HeldDisplayConnection() {
  if (connection_) xcb_disconnect(connection_);
}

std::optional<std::string> WhyNoWindow(int argc, const char* const* argv,
                                       HeldDisplayConnection& held) {
  const std::string display = QtOption(argc, argv, "display");
  const std::string pluginFolder = QtOption(argc, argv, "platformpluginpath");
  std::string platforms = QtOption(argc, argv, "platform");
  if (platforms.empty()) platforms = Env("QT_QPA_PLATFORM");
  if (platforms.empty()) {
    // Qt's own choice: the X display, or a Wayland session's compositor.
    if (!Env("DISPLAY").empty() || !display.empty()) return WhyNotX(display, held);
    if (!Env("WAYLAND_DISPLAY").empty() && Env("XDG_SESSION_TYPE") == "wayland")
      return Judge("wayland", display, pluginFolder, held).Why;
    return "kivo: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is "
           "set): start it in a graphical session or under xvfb-run" +
           std::string(Otherwise);
  }
  std::optional<std::string> skipped;  // why the first platform of the list was passed over
  for (const QString& platformName :
       QString::fromStdString(platforms).split(';', Qt::SkipEmptyParts)) {
    Verdict verdict = Judge(platformName.toStdString(), display, pluginFolder, held);
    if (verdict.Taken) return verdict.Why;
    if (!skipped) skipped = verdict.Why;
  }
  return skipped;
}

}  // namespace kivo
