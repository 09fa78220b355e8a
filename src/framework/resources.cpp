#include "framework/resources.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

#include "framework/templates.h"
#include "framework/text.h"

namespace vendriks::fw {

bool HasIconResource(int iconId) { return QFile::exists(ToQString(IconResourcePath(iconId))); }

QIcon LoadIconResource(int iconId) {
    const QString path = ToQString(IconResourcePath(iconId));
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

QPixmap LoadBitmapResource(const std::string& name) {
    QSvgRenderer renderer(ToQString(BitmapResourcePath(name)));
    if (!renderer.isValid()) {
        return QPixmap();
    }
    QPixmap pixmap(renderer.defaultSize());
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
}

}  // namespace vendriks::fw
