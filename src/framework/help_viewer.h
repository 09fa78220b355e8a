#pragma once

#include <QPointer>
#include <QWidget>
#include <string>

class QTextBrowser;

namespace vendriks::fw {

// The help window: the program's help document (HTML in the resources,
// named after the program with ".HLP") in a browser with Contents and Close.
// One window serves the whole program.
class HelpViewer : public QWidget {
    Q_OBJECT
public:
    // Opens (or brings up) the window at a topic anchor; empty for contents.
    static HelpViewer* Open(QWidget* owner, const std::string& topic);
    // Closes the window if one is open.
    static void CloseOpen();
    static HelpViewer* Current();

    void ShowTopic(const std::string& topic);
    QTextBrowser* Browser() const { return browser_; }

private:
    explicit HelpViewer(QWidget* owner);
    QTextBrowser* browser_;
};

// The path of the help document in the resources.
std::string HelpDocumentPath();

}  // namespace vendriks::fw
