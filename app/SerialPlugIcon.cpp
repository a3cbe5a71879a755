#include "app/SerialPlugIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

QPixmap drawPlug(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);

    // Cable leaving the plug's back.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x30, 0x30, 0x30));
    p.drawRect(QRectF(13, 22, 6, 10));

    // Moulded hood.
    p.setBrush(QColor(0x50, 0x60, 0x78));
    p.drawRoundedRect(QRectF(6, 15, 20, 9), 2, 2);

    // Metal shell: the D shape, wider at the top, with the two screw lugs.
    p.setBrush(QColor(0xB8, 0xBE, 0xC8));
    p.setPen(QPen(QColor(0x40, 0x48, 0x58), 1));
    p.drawRoundedRect(QRectF(0.5, 3.5, 31, 13), 2, 2);
    QPainterPath d;
    d.moveTo(4, 5);
    d.lineTo(28, 5);
    d.lineTo(25.5, 15);
    d.lineTo(6.5, 15);
    d.closeSubpath();
    p.setBrush(QColor(0x20, 0x24, 0x30));
    p.drawPath(d);
    p.setBrush(QColor(0xE8, 0xE8, 0xE8));
    p.drawEllipse(QPointF(2.5, 10), 1.5, 1.5);
    p.drawEllipse(QPointF(29.5, 10), 1.5, 1.5);

    // Nine pins: five above, four below.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF0, 0xC0, 0x40));
    for (int i = 0; i < 5; ++i)
        p.drawEllipse(QPointF(8 + i * 4, 8), 1.3, 1.3);
    for (int i = 0; i < 4; ++i)
        p.drawEllipse(QPointF(10 + i * 4, 12), 1.3, 1.3);
    return pixmap;
}

} // namespace

QIcon SerialPlugIcon()
{
    QIcon icon;
    icon.addPixmap(drawPlug(16));
    icon.addPixmap(drawPlug(32));
    return icon;
}
