#pragma once

// A text of a fixed number of characters, as the record types of the system declare them:
// a shorter value is padded with blanks on the right, a longer one is cut, and an empty
// value is all blanks.

#include <QString>

#include <array>
#include <utility>

template <int Width>
class FixedText
{
    static_assert(Width > 0);

public:
    FixedText() : m_text(blank()) {}
    FixedText(QStringView value) : m_text(value.left(Width).toString())
    {
        if (m_text.size() < Width)
            m_text.append(QString(Width - m_text.size(), u' '));
    }
    FixedText(const QString &value)
        : m_text(value.size() == Width ? value : FixedText(QStringView(value)).m_text)
    {
    }
    FixedText(QString &&value)
        : m_text(value.size() == Width ? std::move(value) : FixedText(QStringView(value)).m_text)
    {
    }

    const QString &text() const { return m_text; }
    static constexpr int width() { return Width; }

    friend bool operator==(const FixedText &, const FixedText &) = default;
    // Comparing with a plain text would pad that text first; compare text() instead.
    friend bool operator==(const FixedText &, QStringView) = delete;

private:
    // Refers to constant blanks without a reference count, so that records with many empty
    // fields allocate nothing for them and their copies touch no shared counter.
    static const QString &blank()
    {
        static constexpr std::array<char16_t, Width> blanks = [] {
            std::array<char16_t, Width> text{};
            text.fill(u' ');
            return text;
        }();
        static const QString text = QString::fromRawData(reinterpret_cast<const QChar *>(blanks.data()), Width);
        return text;
    }

    QString m_text;
};
