#include "framework/desktop_application.h"

#include <QByteArray>
#include <QtGlobal>
#include <cstdlib>

namespace vendriks::fw {

namespace {

constexpr const char* kPlatformOption = "-platform";
// X11 first; Wayland when no X server answers.
constexpr const char* kX11First = "xcb;wayland";

constexpr const char* kRequestedPlatform = "QT_QPA_PLATFORM";
constexpr const char* kWaylandDisplay = "WAYLAND_DISPLAY";
constexpr const char* kX11Display = "DISPLAY";

// What Qt says while it opens the display waits, so that nothing of it is
// said when the opening fails.
struct HeldMessage {
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

std::vector<HeldMessage>& HeldMessages() {
    static std::vector<HeldMessage> held;
    return held;
}

void (*sayNoDisplay)() = nullptr;

// Qt's one fatal message while the application object is made is that no
// platform could be opened: Qt would abort after it.
void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        sayNoDisplay();
        std::_Exit(EXIT_FAILURE);
    }
    HeldMessages().push_back({type, context.file, context.line, context.function, context.category, text});
}

std::string Environment(const char* name) { return qEnvironmentVariable(name).toStdString(); }

}  // namespace

std::string PlatformChoice(const std::string& requested, const std::string& waylandDisplay,
                           const std::string& x11Display) {
    if (!requested.empty() || waylandDisplay.empty() || x11Display.empty()) {
        return std::string();
    }
    return kX11First;
}

DesktopApplication::DesktopApplication(const char* programPath, void (*noDisplay)()) {
    texts_.emplace_back(programPath);
    const std::string platform =
        PlatformChoice(Environment(kRequestedPlatform), Environment(kWaylandDisplay), Environment(kX11Display));
    if (!platform.empty()) {
        texts_.emplace_back(kPlatformOption);
        texts_.push_back(platform);
    }
    for (std::string& text : texts_) {
        arguments_.push_back(text.data());
    }
    arguments_.push_back(nullptr);
    count_ = static_cast<int>(texts_.size());

    sayNoDisplay = noDisplay;
    const QtMessageHandler previous = qInstallMessageHandler(&HoldMessage);
    application_ = std::make_unique<QApplication>(count_, arguments_.data());
    qInstallMessageHandler(previous);
    for (const HeldMessage& held : HeldMessages()) {
        const QMessageLogContext context(held.file.constData(), held.line, held.function.constData(),
                                         held.category.constData());
        previous(held.type, context, held.text);
    }
    HeldMessages().clear();
}

DesktopApplication::~DesktopApplication() = default;

}  // namespace vendriks::fw
