/*
 * Builds the frameless splash window and paints its picture at the size of its picture control.
 * The picture holds a vertical blue gradient, a faint row of bars, and the product name, version
 * and tagline.
 */
#include "shell/app/SplashDlg.h"

#include "model/document/TVCConfigDoc.h"
#include "ui/qt/TextCodec.h"

#include <QFont>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

namespace {

using Kind = ui::ControlKind;

constexpr ui::ControlSpec kControls[] = {
    {CSplashDlg::kPicture, Kind::Picture, "", 3, 3, 236, 154},
};

constexpr ui::DialogTemplate kTemplate{CSplashDlg::IDD, "", 242, 160, kControls, ui::Units::DialogUnits,
                                       "MS Sans Serif", 8};

// The product's picture, drawn here so nothing has to ship beside the program.
QPixmap SplashPicture(const QSize& size)
{
    QPixmap picture(size);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(18, 52, 110));
    sky.setColorAt(1, QColor(60, 120, 190));
    painter.fillRect(picture.rect(), sky);

    // A row of bars, as a reader sees them.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 60));
    // Bar and gap widths in units of 3 pixels, repeated cyclically; even indices are drawn as bars
    // and odd ones left as gaps, and every step adds 2 pixels more.
    const int widths[] = {3, 1, 2, 1, 1, 3, 2, 1, 3, 1, 2, 2, 1, 3, 1, 1, 2, 3, 1, 2};
    int x = size.width() / 8;
    // Bars run from one eighth to seven eighths of the width: at 240 pixels, from x 30 until x
    // reaches 210, in a band starting at 5/8 of the height and a quarter tall.
    for (int i = 0; x < size.width() * 7 / 8; ++i) {
        const int w = widths[i % std::size(widths)] * 3;
        if (i % 2 == 0)
            painter.drawRect(x, size.height() * 5 / 8, w, size.height() / 4);
        x += w + 2;
    }

    const CTVCConfigDoc* doc = g_pDocument;
    painter.setPen(Qt::white);
    QFont title(QStringLiteral("Verdana"));
    title.setPixelSize(size.height() / 6);
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(QRect(0, size.height() / 8, size.width(), size.height() / 4), Qt::AlignCenter,
                     QStringLiteral("OV Quendrix"));
    QFont small(QStringLiteral("Verdana"));
    small.setPixelSize(size.height() / 16);
    painter.setFont(small);
    // Without a document, the line reads "Starting ..." instead of a version.
    const std::string version = doc ? "Version " + doc->fullVersion : std::string("Starting ...");
    painter.drawText(QRect(0, size.height() * 3 / 8, size.width(), size.height() / 8), Qt::AlignCenter,
                     ui::qt::ToQString(version));
    painter.drawText(QRect(0, size.height() * 7 / 16, size.width(), size.height() / 8), Qt::AlignCenter,
                     QStringLiteral("Configuration of bar-code readers"));
    return picture;
}

} // namespace

const ui::DialogTemplate& CSplashDlg::Template()
{
    return kTemplate;
}

CSplashDlg::CSplashDlg(QWidget* parent) : TableDialog(kTemplate, parent)
{
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    // The picture is made at the label's own size, so it fills the label exactly.
    if (auto* picture = ControlAs<QLabel>(kPicture))
        picture->setPixmap(SplashPicture(picture->size()));
}
