#include "core/LibText.h"

#include "platform/Twips.h"
#include "platform/text/CodePage.h"

#include <QDate>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QWidget>

#include <charconv>
#include <cmath>
#include <string>

namespace {

void centreNow(QWidget *window, int topFlag)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // A frame that the window manager has not laid out yet reads smaller than the window.
    const QSize size = window->frameGeometry().size().expandedTo(window->size());
    const int w = area.width() - size.width();
    const int h = area.height() - size.height();
    // a window with room above it sits 270 twips higher than the exact middle
    const int lift = platform::twipsToPixels(270, window, Qt::Vertical);
    int top = 0;
    if (topFlag == 0) {
        top = h / 2;
        if (top > lift)
            top -= lift;
    }
    window->move(area.left() + w / 2, area.top() + top);
}

// A window centred before it appears is centred again when it first appears on the screen:
// only then are its size (laid out at the showing) and the frame that the window manager
// puts round it known.
class CentreWhenExposed final : public QObject
{
public:
    static constexpr QStringView Name = u"centreWhenExposed";

    CentreWhenExposed(QWidget *window, int topFlag)
        : QObject(window)
        , m_window(window)
        , m_topFlag(topFlag)
    {
        setObjectName(Name.toString());
        watchHandle();
        if (!m_handle)
            window->installEventFilter(this);
    }
    void setTopFlag(int topFlag) { m_topFlag = topFlag; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Show) {
            m_window->removeEventFilter(this);
            watchHandle();
        } else if (watched == m_handle && event->type() == QEvent::Expose && m_handle->isExposed()) {
            m_handle->removeEventFilter(this);
            QTimer::singleShot(0, m_window, [window = m_window, topFlag = m_topFlag] { centreNow(window, topFlag); });
            deleteLater();
        }
        return false;
    }

private:
    void watchHandle()
    {
        m_handle = m_window->windowHandle();
        if (m_handle)
            m_handle->installEventFilter(this);
    }

    QWidget *m_window;
    QWindow *m_handle = nullptr;
    int m_topFlag;
};

} // namespace

void LIB_CenterForm(QWidget *window, int topFlag)
{
    if (!window)
        return;
    centreNow(window, topFlag);
    const QWindow *handle = window->windowHandle();
    if (window->isWindow() && !(handle && handle->isExposed())) {
        auto *pending = dynamic_cast<CentreWhenExposed *>(
            window->findChild<QObject *>(CentreWhenExposed::Name.toString(), Qt::FindDirectChildrenOnly));
        if (pending)
            pending->setTopFlag(topFlag);
        else
            new CentreWhenExposed(window, topFlag);
    }
}

void LIB_UnloadForm(QWidget *&window)
{
    // A window that refuses to close (its close question was cancelled) stays as it is.
    if (window && !window->close())
        return;
    if (window)
        window->deleteLater();
    window = nullptr;
}

bool LIB_IsDoubleByte(const QString &text)
{
    return !text.isEmpty() && platform::text::gbkLength(text) == 2;
}

QString LIB_NormalizeSpaces(const QString &text)
{
    QString s = text.trimmed();
    if (s.isEmpty())
        return QString();

    // every run of blanks becomes one blank
    QString collapsed;
    collapsed.reserve(s.size());
    for (QChar c : s) {
        if (c == u' ' && collapsed.endsWith(u' '))
            continue;
        collapsed.append(c);
    }

    // a blank beside a double-byte character goes
    QString out;
    out.reserve(collapsed.size());
    for (qsizetype i = 0; i < collapsed.size(); ++i) {
        const QChar c = collapsed.at(i);
        if (c == u' ') {
            const bool before = !out.isEmpty() && LIB_IsDoubleByte(QString(out.back()));
            const bool after = i + 1 < collapsed.size()
                && LIB_IsDoubleByte(QString(collapsed.at(i + 1)));
            if (before || after)
                continue;
        }
        out.append(c);
    }
    return out;
}

QString LIB_Replace(const QString &text, const QString &find, const QString &replacement,
                    int &start)
{
    if (text.isEmpty() || find.isEmpty()) {
        start = 0;
        return text;
    }
    // Built in one pass: replacing in place moves the rest of the text at every occurrence.
    const qsizetype first = qMax(start, 1) - 1;
    start = 0;
    qsizetype at = text.indexOf(find, first);
    if (at < 0)
        return text;
    QString s;
    qsizetype copied = 0;
    while (at >= 0) {
        s.append(QStringView(text).sliced(copied, at - copied));
        s.append(replacement);
        copied = at + find.size();
        at = text.indexOf(find, copied);
    }
    s.append(QStringView(text).sliced(copied));
    return s;
}

QString LIB_SplitFirst(QString &text, const QString &delimiter)
{
    const qsizetype at = text.indexOf(delimiter);
    if (at < 0) {
        QString whole = text;
        text.clear();
        return whole;
    }
    QString first = text.left(at);
    text = text.mid(at + delimiter.size());
    return first;
}

QVariant LIB_ExtractBetween(QString &text, const QString &open, const QString &close, bool *ok)
{
    if (ok)
        *ok = true;
    const qsizetype at = text.indexOf(open);
    if (at < 0) {
        text.clear();
        return QVariant();
    }
    // close is searched from the position of open, not after its end
    const qsizetype end = text.indexOf(close, at);
    if (end < 0 || end < at + open.size()) {
        if (ok)
            *ok = false;
        return QVariant();
    }
    const QString between = text.mid(at + open.size(), end - at - open.size());
    text = text.mid(end + close.size());
    return between;
}

bool LIB_IsNumericKey(int keyCode)
{
    return keyCode == 8 || keyCode == 13 || keyCode == 46 || (keyCode >= 48 && keyCode <= 57);
}

QString LIB_SplitWord(QString &text)
{
    text = text.trimmed();
    const qsizetype at = text.indexOf(u' ');
    if (at < 0) {
        QString whole = text;
        text.clear();
        return whole;
    }
    QString word = text.left(at);
    text = text.mid(at + 1);
    return word;
}

double LIB_ExtractAmount(const QString &text)
{
    // the first run of characters that the numeric keys type, an Enter at its ends a blank
    qsizetype start = 0;
    while (start < text.size() && !LIB_IsNumericKey(text.at(start).unicode()))
        ++start;
    qsizetype end = start;
    while (end < text.size() && LIB_IsNumericKey(text.at(end).unicode()))
        ++end;
    while (start < end && text.at(start) == u'\r')
        ++start;
    while (end > start && text.at(end - 1) == u'\r')
        --end;
    // only digits and "." can form a number: a run with a Backspace or an Enter within it, or
    // a run of dots, reads as nothing
    std::string run(std::size_t(end - start), '\0');
    for (qsizetype i = start; i < end; ++i)
        run[std::size_t(i - start)] = char(text.at(i).unicode());
    double value = 0;
    const std::from_chars_result read =
        std::from_chars(run.data(), run.data() + run.size(), value, std::chars_format::fixed);
    if (read.ec != std::errc() || read.ptr != run.data() + run.size())
        return 0.0;
    return std::round(value * 100.0) / 100.0;
}

namespace {

QString writeDate(const QDate &date, const QString &pattern)
{
    QString out = pattern;
    out.replace(QStringLiteral("yyyy"), QStringLiteral("%1").arg(date.year(), 4, 10, QChar(u'0')));
    out.replace(QStringLiteral("mm"), QStringLiteral("%1").arg(date.month(), 2, 10, QChar(u'0')));
    out.replace(QStringLiteral("dd"), QStringLiteral("%1").arg(date.day(), 2, 10, QChar(u'0')));
    return out.left(pattern.size());
}

} // namespace

QString LIB_FormatDate(const QVariant &value, const QString &pattern)
{
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime) {
        const QDate date = value.toDate();
        if (date.isValid())
            return writeDate(date, pattern);
    }
    const QString original = value.toString();
    QString s = original;
    const bool era = s.startsWith(QStringLiteral("民国")) || s.startsWith(QStringLiteral("民國"));

    // 年 and 月 separate year, month and day as "-" does, so that "2024年3月" keeps its month
    s.replace(u'年', u'-');
    s.replace(u'月', u'-');

    qsizetype firstDigit = 0;
    while (firstDigit < s.size() && !s.at(firstDigit).isDigit())
        ++firstDigit;
    s = s.mid(firstDigit);

    qsizetype end = 0;
    while (end < s.size()) {
        const QChar c = s.at(end);
        if (!(c.isDigit() || c == u'.' || c == u'-' || c == u'/'))
            break;
        ++end;
    }
    s = s.left(end);
    while (s.endsWith(u'-'))
        s.chop(1);

    if (s.size() == 2) {
        const int year = s.toInt();
        if (era)
            s = QString::number(year + 1911);
        else
            s = (year <= 50 ? QStringLiteral("20") : QStringLiteral("19")) + s;
    }
    if (s.size() == 4)
        s += QStringLiteral("-01");
    for (QChar &c : s) {
        if (!c.isDigit())
            c = u'-';
    }

    const QStringList parts = s.split(u'-');
    if (parts.size() < 2 || parts.size() > 3)
        return original;
    bool okYear = false, okMonth = false, okDay = true;
    const int year = parts.at(0).toInt(&okYear);
    const int month = parts.at(1).toInt(&okMonth);
    const int day = parts.size() == 3 ? parts.at(2).toInt(&okDay) : 1;
    const QDate date(year, month, day);
    if (!okYear || !okMonth || !okDay || !date.isValid())
        return original;
    return writeDate(date, pattern);
}
