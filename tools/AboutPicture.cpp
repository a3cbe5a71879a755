// Makes the About picture from the real main window, so that it can be made
// again whenever the window changes: morvik-about-picture OUTPUT.jpg
#include "FreehandLine.h"
#include "app/About/About.h"
#include "app/window/Morvik.h"

#include <QApplication>
#include <QGroupBox>
#include <QImageWriter>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>

#include <cstdio>
#include <vector>

namespace {

// WindowShot gives the form this size, so that one window coordinate is one picture pixel. The
// leader lines and the cards rely on that.
constexpr int kPictureWidth = 791;
constexpr int kPictureHeight = 396;
// The About window stretches the picture over its client area.
constexpr double kScaleX = kPictureWidth / 800.0;
// A point at (400, 200) in the About window lies at (395.5, 198) in the picture.
constexpr double kScaleY = kPictureHeight / 400.0;
const QColor kLineColour(255, 128, 0);
// Maroon reads badly on the black console, so each label gets a light card.
const QColor kCardColour(255, 246, 222);

// The part's rectangle in window coordinates. The name must be the object name of a widget inside
// the window, as the pointer is used straight away.
QRectF PartRect(const QWidget *window, const char *name)
{
    const auto *part = window->findChild<QWidget *>(QString::fromLatin1(name));
    return QRectF(part->mapTo(window, QPoint(0, 0)), QSizeF(part->size()));
}

// A tab is no widget of its own: its rectangle comes in the tab bar's coordinates and is moved
// into the window's. It is meaningful once the window has been laid out, so WindowShot has to run
// first.
QRectF TabRect(const QWidget *window, int index)
{
    const QTabBar *bar = window->findChild<QTabWidget *>(QStringLiteral("PageControl1"))->tabBar();
    return QRectF(bar->tabRect(index).translated(bar->mapTo(window, QPoint(0, 0))));
}

// The label's place in picture pixels, with a little room around the text.
QRectF CardRect(const TAboutForm &about, int labelNumber)
{
    const QRect place = about.findChild<QLabel *>(QStringLiteral("Label%1").arg(labelNumber))->geometry();
    // The room is 3 pixels at each side and 1 above and below. A label at (100, 50) sized 80 by 20
    // gives a card at (95.875, 48.5) sized 85.1 by 21.8.
    return QRectF(place.x() * kScaleX - 3, place.y() * kScaleY - 1, place.width() * kScaleX + 6,
                  place.height() * kScaleY + 2);
}

// The blank between the two words of a group box title, where a line can pass.
QPointF TitleGap(const QWidget *window, const char *name)
{
    const auto *box = window->findChild<QGroupBox *>(QString::fromLatin1(name));
    // The box's own initStyleOption is protected, so the option is filled in by hand. Text,
    // alignment and subcontrols must match the box, or the style would place the title elsewhere.
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    option.lineWidth = 1;
    const QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    const QFontMetricsF metrics(box->font());
    const QString firstWord = box->title().section(QLatin1Char(' '), 0, 0);
    // The middle of the space: with the title at 10, a first word 40 wide and a space 4 wide, x is
    // 10 + 40 + 2 = 52, still in the box's coordinates.
    const double x =
        title.left() + metrics.horizontalAdvance(firstWord) + metrics.horizontalAdvance(QLatin1Char(' ')) / 2;
    return QPointF(box->mapTo(window, QPoint(0, 0))) + QPointF(x, title.center().y());
}

// The main window as a user first sees it, at the picture's size. The keypad is
// left out: the labels of the buttons below it stand where it would be.
QImage WindowShot(TForm_Morvik &form)
{
    form.SetDisconnectedState();
    form.findChild<QWidget *>(QStringLiteral("GroupBox3"))->hide();
    form.resize(kPictureWidth, kPictureHeight);
    form.show();
    // Lets pending layout and paint events run, so that both the grab and the later reading of
    // part positions see the finished window.
    QApplication::processEvents();
    return form.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// From each part to its label, bending round the other labels.
std::vector<std::vector<QPointF>> LeaderLines(const QWidget *window, const TAboutForm &about)
{
    // Window parts and cards can share one coordinate system here because the picture has the
    // window's size.
    const QRectF terminalTab = TabRect(window, 0);
    const QRectF settingsTab = TabRect(window, 1);
    const QRectF entry = PartRect(window, "Edit1");
    const QRectF connect = PartRect(window, "Button1");
    const QRectF disconnect = PartRect(window, "Button2");
    const QRectF send = PartRect(window, "Button3");
    const QRectF clear = PartRect(window, "Button4");
    std::vector<QRectF> card;
    // Labels count from 1 and the vector from 0, so card[0] belongs to Label1.
    for (int i = 1; i <= 7; ++i)
        card.push_back(CardRect(about, i));
    const QPointF gap = TitleGap(window, "GroupBox1");
    // The x of the gap between the two buttons, through which the line from the disconnect button
    // goes up.
    const double betweenButtons = (disconnect.right() + clear.left()) / 2;

    // One line for each card, in card order. The first point must lie on the part, since DrawGuide
    // puts the dot there, and the last on the card's edge. The sixth line needs seven points: it
    // rises between the buttons, passes to the right of card[6] and reaches card[5] from the
    // right.
    return {
        {QPointF(terminalTab.center().x(), terminalTab.bottom() - 1),
         QPointF(terminalTab.center().x() + 8, (terminalTab.bottom() + card[0].top()) / 2),
         QPointF(card[0].left() + 18, card[0].top())},
        {QPointF(settingsTab.right() - 12, settingsTab.bottom() - 1),
         QPointF(card[0].right() + 22, card[0].center().y()), QPointF(card[1].right() - 14, card[1].top())},
        {QPointF(connect.left(), connect.center().y()), QPointF(connect.left() - 50, connect.top() - 40),
         QPointF(card[2].center().x(), card[2].bottom())},
        {QPointF(gap.x(), entry.top()), gap, QPointF(gap.x() - 2, card[3].bottom())},
        {QPointF(send.center().x() + 8, send.top()), QPointF(card[4].center().x(), card[4].bottom())},
        {QPointF(disconnect.right(), disconnect.center().y()), QPointF(betweenButtons, disconnect.top() - 2),
         QPointF(betweenButtons + 2, send.top() - 8), QPointF(betweenButtons + 30, card[4].bottom() + 12),
         QPointF(card[6].right() + 14, card[6].bottom() + 20), QPointF(card[6].right() + 16, card[6].top() - 6),
         QPointF(card[5].right(), card[5].center().y())},
        {QPointF(clear.left() + 40, clear.top()), QPointF(card[6].left() + 40, card[6].bottom())},
    };
}

// Paints onto the picture in place, the cards first so that the lines and their end dots lie over
// them. The label texts are not drawn.
void DrawGuide(QImage &picture, const QWidget *window, const TAboutForm &about)
{
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kLineColour, 1.5));
    painter.setBrush(kCardColour);
    for (int i = 1; i <= 7; ++i)
        painter.drawRoundedRect(CardRect(about, i), 3, 3);

    // The seeds run from 1 to 7 in line order, so each line has its own and gets the same one on
    // every run.
    int seed = 0;
    for (const std::vector<QPointF> &line : LeaderLines(window, about)) {
        painter.setPen(QPen(kLineColour, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The dot of the line before leaves the brush in the line colour, so it is cleared again
        // before the next stroke.
        painter.setBrush(Qt::NoBrush);
        DrawFreehandLine(painter, line, ++seed);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kLineColour);
        painter.drawEllipse(line.front(), 3.5, 3.5);
    }
}

// Takes the image by value, so setting the density leaves the caller's picture as it was. A failed
// write is told on stderr and returned as false.
bool WriteJpeg(QImage picture, const QString &path)
{
    constexpr int kDotsPerMeter = 3780; // 96 dots per inch
    picture.setDotsPerMeterX(kDotsPerMeter);
    picture.setDotsPerMeterY(kDotsPerMeter);
    QImageWriter writer(path, "jpg");
    writer.setQuality(90);
    if (writer.write(picture))
        return true;
    std::fprintf(stderr, "%s\n", qPrintable(writer.errorString()));
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    // Qt picks its platform when QApplication is constructed, so this must come before it. With it
    // no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Checked after QApplication, which takes the options it knows out of argc and argv. A wrong
    // call exits with 2, a failure in the work with 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.jpg\n", argv[0]);
        return 2;
    }
    TForm_Morvik form(TForm_Morvik::Environment{{}, 0});
    QImage picture = WindowShot(form);
    // A minimum size larger than the request or a scaled display would give other dimensions, and
    // the guide's coordinates would then miss their parts.
    if (picture.size() != QSize(kPictureWidth, kPictureHeight)) {
        std::fprintf(stderr, "the window came out %dx%d\n", picture.width(), picture.height());
        return 1;
    }
    // The form is not shown; it is built for the geometry of its labels.
    const TAboutForm about;
    DrawGuide(picture, &form, about);
    return WriteJpeg(picture, QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
