#include "app/SerialPlugIcon.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

QImage SerialPlugImage(int size)
{
    // The drawing lives in a static library; its resource is not registered unless asked for.
    Q_INIT_RESOURCE(SerialPlugIcon);
    QSvgRenderer renderer(QStringLiteral(":/SerialPlugIcon.svg"));
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

QIcon SerialPlugIcon()
{
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(SerialPlugImage(16)));
    icon.addPixmap(QPixmap::fromImage(SerialPlugImage(32)));
    return icon;
}
