/*
 * Keeps at most one help window for the program. A function-local QPointer holds it: Open creates
 * the window on first use under the owner's top-level window and reuses it after that, and the
 * pointer clears itself when the window, deleted on close, goes away. The constructor reads the
 * whole HTML document once and takes the window title from it; ShowTopic then only scrolls, to the
 * start or to a named anchor.
 */
#include "framework/help_viewer.h"

#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "framework/accessibility.h"
#include "framework/templates.h"
#include "framework/text.h"

namespace vendriks::fw {

namespace {
constexpr int kHelpWidth = 560;
constexpr int kHelpHeight = 480;
constexpr const char* kMissingDocument = "<p>The help document is not available.</p>";
// After the program's name, the title of a help document without one.
constexpr const char* kUntitledSuffix = " Help";

// The QPointer turns null once the window is deleted, so Open and Current treat a closed window as
// none.
QPointer<HelpViewer>& OpenViewer() {
    static QPointer<HelpViewer> viewer;
    return viewer;
}
}  // namespace

std::string HelpDocumentPath() {
    return HelpResourcePath(ToStdString(QCoreApplication::applicationName()));
}

HelpViewer::HelpViewer(QWidget* owner) : QWidget(owner, Qt::Window), browser_(new QTextBrowser(this)) {
    InstallAccessibility();
    // Closing deletes the window, which nulls the shared pointer, so the next Open builds a fresh
    // one and reads the document again.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(kHelpWidth, kHelpHeight);
    browser_->setOpenExternalLinks(true);
    auto* contents = new QPushButton(tr("&Contents"), this);
    auto* close = new QPushButton(tr("C&lose"), this);
    // An empty topic means the contents, that is, the start of the document.
    connect(contents, &QPushButton::clicked, this, [this] { ShowTopic(std::string()); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_);

    QFile document(ToQString(HelpDocumentPath()));
    // A document that cannot be opened is replaced by a short notice, so the window is never
    // blank.
    if (document.open(QIODevice::ReadOnly)) {
        browser_->setHtml(QString::fromUtf8(document.readAll()));
    } else {
        browser_->setHtml(QString::fromLatin1(kMissingDocument));
    }
    // The document names itself in its title, as a help file does.
    const QString title = browser_->documentTitle();
    // For example, a program named Calc whose document has no title gets the window title "Calc
    // Help".
    setWindowTitle(title.isEmpty() ? QCoreApplication::applicationName() + QLatin1String(kUntitledSuffix) : title);
}

HelpViewer* HelpViewer::Open(QWidget* owner, const std::string& topic) {
    QPointer<HelpViewer>& viewer = OpenViewer();
    if (viewer.isNull()) {
        // The viewer is parented to the owner's top-level window, not to the owner itself; a null
        // owner gives a window with no parent.
        viewer = new HelpViewer(owner != nullptr ? owner->window() : nullptr);
    }
    viewer->ShowTopic(topic);
    // Raising and activating also bring a window that is already open to the front.
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    return viewer.data();
}

void HelpViewer::CloseOpen() {
    QPointer<HelpViewer>& viewer = OpenViewer();
    if (!viewer.isNull()) {
        viewer->close();
    }
}

HelpViewer* HelpViewer::Current() { return OpenViewer().data(); }

void HelpViewer::ShowTopic(const std::string& topic) {
    if (topic.empty()) {
        // Moving the cursor to the start and making it visible scrolls to the top.
        browser_->moveCursor(QTextCursor::Start);
        browser_->ensureCursorVisible();
    } else {
        browser_->scrollToAnchor(ToQString(topic));
    }
}

}  // namespace vendriks::fw
