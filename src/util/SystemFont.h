#pragma once

#include <QFont>
#include <QString>

// The face every stamp and screen text is drawn with: Noto Sans CJK TC, so an
// inspector's name in Traditional Chinese looks the same on every device. It is
// named, never left to the machine's fallback: when the system does not offer
// the family, it is loaded from its file. When neither has it the default font
// is used and a log line says so.
QFont systemFont(int pixelSize);

// The family when the system offers it, or else when the file holds it;
// otherwise "" and a log line. Exposed for tests.
QString fontFamily(const QString& file, const QString& family);

// Loads the font file and returns the given family if the file holds it;
// otherwise writes a log line and returns "". Exposed for tests.
QString loadFontFamily(const QString& file, const QString& family);
