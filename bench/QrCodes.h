#pragma once
// QR codes for the benchmarks of the reader, drawn from ZXing's encoder.
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <algorithm>
#include <string>

// The code of text, module pixels to a module, on white with a quiet zone of
// four modules.
inline QImage qrCodePicture(const std::string& text, int module) {
    const ZXing::BitMatrix m = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode)
                                   .setEncoding(ZXing::CharacterSet::UTF8)
                                   .setMargin(0)
                                   .encode(text, 0, 0);
    QImage image((m.width() + 8) * module, (m.height() + 8) * module, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int y = 0; y < m.height(); ++y)
        for (int x = 0; x < m.width(); ++x)
            if (m.get(x, y))
                painter.fillRect((x + 4) * module, (y + 4) * module, module, module, Qt::black);
    return image;
}

// A grey picture with sensor noise and, unless qr is null, the code in the
// middle turned a little.
inline QImage noisyScene(QSize size, const QImage& qr) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(190, 190, 180));
    if (!qr.isNull()) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.translate(image.rect().center());
        painter.rotate(12);
        painter.drawImage(QPoint(-qr.width() / 2, -qr.height() / 2), qr);
    }
    QRandomGenerator random(5);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grey = std::clamp(qGray(line[x]) + int(random.bounded(40)) - 20, 0, 255);
            line[x] = qRgb(grey, grey, grey);
        }
    }
    return image;
}
