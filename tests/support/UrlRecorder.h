#pragma once

// Receives the addresses that the desktop would open in the web browser: set it as the
// handler of a scheme with QDesktopServices::setUrlHandler(scheme, &recorder, "open").

#include <QList>
#include <QObject>
#include <QUrl>

namespace ravstat::test {

class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void open(const QUrl &url) { urls.append(url); }
};

} // namespace ravstat::test
