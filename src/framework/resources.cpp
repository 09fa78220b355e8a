#include "framework/resources.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

#include "framework/templates.h"
#include "framework/text.h"

namespace vendriks::fw {

QIcon LoadIconResource(int iconId) {
    const QString path = ToQString(IconResourcePath(iconId));
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

QPixmap LoadBitmapResource(const std::string& name) {
    QSvgRenderer renderer(ToQString(BitmapResourcePath(name)));
    if (!renderer.isValid()) {
        return QPixmap();
    }
    // Drawn from the picture's own lines at the screen's pixel density, so it
    // stays sharp on a high-density screen at the same size.
    const qreal ratio = qApp != nullptr ? qApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(renderer.defaultSize() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(renderer.defaultSize())));
    return pixmap;
}

}  // namespace vendriks::fw
