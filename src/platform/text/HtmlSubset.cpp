#include "platform/text/HtmlSubset.h"

#include "platform/text/HtmlValues.h"

#include <QList>

#include <libxml/HTMLparser.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace platform::text {

namespace {

using namespace htmlsubset;
using htmlvalues::ValueBudget;

enum class Kind {
    Drop, // with all it holds
    Content, // written as what it holds
    Block,
    Section, // a block of a kind the view does not know, written as a division
    Quote,
    Inline,
    Link,
    Break,
    Rule,
    Picture,
    Table,
    TablePart, // a row, cell or caption outside its table, written as a division
    List,
    ListItem,
    Definitions,
    DefinitionItem,
};

Kind kindOf(const xmlChar *name)
{
    static const std::unordered_map<std::string_view, Kind> kinds = [] {
        std::unordered_map<std::string_view, Kind> map;
        for (const char *tag : {"script", "style", "link", "meta", "title", "head", "object", "applet",
                                "iframe", "frame", "frameset", "noframes", "noscript", "input", "button", "select",
                                "textarea", "option", "optgroup", "param", "base", "template", "svg", "math",
                                "canvas", "video", "audio", "map", "area", "col", "colgroup"})
            map.emplace(tag, Kind::Drop);
        // empty elements that the parser does not know to be empty: what it puts in them follows them
        for (const char *tag : {"embed", "source", "track", "wbr", "keygen"})
            map.emplace(tag, Kind::Content);
        for (const char *tag : {"p", "div", "h1", "h2", "h3", "h4", "h5", "h6", "pre", "center"})
            map.emplace(tag, Kind::Block);
        for (const char *tag : {"section", "article", "header", "footer", "nav", "aside", "main", "figure",
                                "figcaption", "address", "details", "summary", "fieldset", "legend", "hgroup"})
            map.emplace(tag, Kind::Section);
        for (const char *tag : {"b", "strong", "i", "em", "u", "s", "strike", "del", "ins", "sub", "sup", "big",
                                "small", "code", "tt", "kbd", "samp", "var", "cite", "dfn", "font", "span"})
            map.emplace(tag, Kind::Inline);
        for (const char *tag : {"tr", "td", "th", "thead", "tbody", "tfoot", "caption"})
            map.emplace(tag, Kind::TablePart);
        map.emplace("blockquote", Kind::Quote);
        map.emplace("a", Kind::Link);
        map.emplace("br", Kind::Break);
        map.emplace("hr", Kind::Rule);
        map.emplace("img", Kind::Picture);
        map.emplace("table", Kind::Table);
        map.emplace("ul", Kind::List);
        map.emplace("ol", Kind::List);
        map.emplace("li", Kind::ListItem);
        map.emplace("dl", Kind::Definitions);
        map.emplace("dt", Kind::DefinitionItem);
        map.emplace("dd", Kind::DefinitionItem);
        return map;
    }();
    const auto kind = kinds.find(reinterpret_cast<const char *>(name));
    return kind == kinds.end() ? Kind::Content : kind->second;
}

bool is(const xmlNode *node, const char *name)
{
    return node->type == XML_ELEMENT_NODE && xmlStrEqual(node->name, reinterpret_cast<const xmlChar *>(name));
}

QString attribute(const xmlNode *node, const char *name)
{
    xmlChar *value = xmlGetProp(node, reinterpret_cast<const xmlChar *>(name));
    if (!value)
        return {};
    QString text = QString::fromUtf8(reinterpret_cast<const char *>(value));
    xmlFree(value);
    return text;
}

QString name(const xmlNode *node)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(node->name));
}

// A space where the view may break a line: not one of the spaces that hold words together.
bool breaksLine(QChar c)
{
    switch (c.unicode()) {
    case 0x00a0:
    case 0x2007:
    case 0x202f:
    case 0xfeff:
        return false;
    case 0x200b:
        return true;
    default:
        return c.isSpace();
    }
}

// The attributes of one element as they are to be written.
class Attributes final
{
public:
    void add(const char *name, const std::optional<QString> &value)
    {
        if (value)
            m_text += u' ' + QString::fromLatin1(name) + u"=\""_qs + htmlvalues::escaped(*value) + u'"';
    }
    const QString &text() const { return m_text; }

private:
    QString m_text;
};

std::optional<QString> alignment(const xmlNode *node)
{
    return htmlvalues::keyword(attribute(node, "align"), {u"left", u"right", u"center", u"justify"});
}

// A span, clamped to 1..max.
int span(const xmlNode *cell, const char *name, int max)
{
    bool ok = false;
    const int value = attribute(cell, name).trimmed().toInt(&ok);
    return ok ? std::clamp(value, 1, std::max(max, 1)) : 1;
}

struct Cell
{
    const xmlNode *node;
    int colspan;
    int rowspan;
};

struct Row
{
    const xmlNode *node;
    QList<Cell> cells;
};

class Writer final
{
public:
    Writer(const HtmlSubsetBounds &bounds, const PictureSizes &pictureSizes)
        : m_bounds(bounds)
        , m_pictureSizes(pictureSizes)
        , m_budget(MaxLengthSum, MaxFontFamilies)
    {
    }

    HtmlSubset write(const xmlNode *root)
    {
        m_html = u"<html><body>"_qs;
        node(root);
        m_html += u"</body></html>"_qs;
        if (!m_refusal.isEmpty())
            return {{}, m_refusal};
        return {m_html, {}};
    }

private:
    void content(const xmlNode *parent)
    {
        for (const xmlNode *child = parent->children; child && m_refusal.isEmpty(); child = child->next)
            node(child);
    }

    void node(const xmlNode *node)
    {
        if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE)
            text(QString::fromUtf8(reinterpret_cast<const char *>(node->content)));
        else if (node->type == XML_ELEMENT_NODE)
            element(node);
    }

    void text(QStringView text)
    {
        QString written;
        written.reserve(text.size());
        for (QChar c : text) {
            // the view shapes a character and its accents as one, in time that grows as the
            // square of their number
            m_marks = c.isMark() ? m_marks + 1 : 0;
            if (m_marks > MaxMarks)
                continue;
            if (breaksLine(c)) {
                m_run = 0;
            } else {
                // a break between the halves of a character or before its accents is no break
                if (m_run >= MaxUnbrokenRun && !c.isLowSurrogate() && !c.isMark()) {
                    written += QChar(0x200b);
                    m_run = 0;
                }
                ++m_run;
            }
            written += c;
        }
        m_html += htmlvalues::escaped(written);
        m_blockText += text.size();
        addWork(text.size());
        // a line of preformatted text is a block of the view's
        if (m_preformatted > 0)
            addWork(m_bounds.elementWork * (text.count(u'\n') + text.count(u'\r')));
    }

    void element(const xmlNode *node)
    {
        const QString tag = name(node);
        const QString parent = m_open.isEmpty() ? QString() : m_open.constLast();
        switch (kindOf(node->name)) {
        case Kind::Drop:
            return;
        case Kind::Content:
            // a break opportunity of its own, which the view knows as a zero-width space
            if (tag == u"wbr") {
                m_html += QChar(0x200b);
                m_run = 0;
            }
            content(node);
            return;
        case Kind::Block:
            if (tag == u"pre")
                ++m_preformatted;
            block(node, tag, blockAttributes(node));
            if (tag == u"pre")
                --m_preformatted;
            return;
        case Kind::Section:
        case Kind::TablePart:
            block(node, u"div"_qs, blockAttributes(node));
            return;
        case Kind::Quote:
            indented(node, tag, {});
            return;
        case Kind::Inline:
            inlineElement(node, tag, inlineAttributes(node, tag));
            return;
        case Kind::Link:
            link(node);
            return;
        case Kind::Break:
            addWork(m_bounds.elementWork);
            m_run = 0;
            m_html += u"<br>"_qs;
            return;
        case Kind::Rule: {
            Attributes attributes;
            attributes.add("width", htmlvalues::width(attribute(node, "width"), MaxLength, m_budget));
            attributes.add("align", alignment(node));
            addWork(m_bounds.elementWork);
            m_html += u"<hr"_qs + attributes.text() + u'>';
            return;
        }
        case Kind::Picture:
            picture(node);
            return;
        case Kind::Table:
            table(node);
            return;
        case Kind::List:
            indented(node, tag, listAttributes(node, tag));
            return;
        case Kind::ListItem:
            if (parent == u"ul" || parent == u"ol") {
                if (++m_listItems > m_bounds.maxListItems)
                    refuse(u"列表项多于%1个"_qs.arg(m_bounds.maxListItems));
                block(node, tag, styleOnly(node));
            } else {
                block(node, u"div"_qs, styleOnly(node));
            }
            return;
        case Kind::Definitions:
            indented(node, tag, {});
            return;
        case Kind::DefinitionItem:
            block(node, parent == u"dl" ? tag : u"div"_qs, styleOnly(node));
            return;
        }
    }

    Attributes styleOnly(const xmlNode *node)
    {
        Attributes attributes;
        const QString style = htmlvalues::style(attribute(node, "style"), m_budget);
        attributes.add("style", style.isEmpty() ? std::nullopt : std::optional(style));
        return attributes;
    }
    Attributes blockAttributes(const xmlNode *node)
    {
        Attributes attributes = styleOnly(node);
        attributes.add("align", alignment(node));
        return attributes;
    }
    Attributes inlineAttributes(const xmlNode *node, const QString &tag)
    {
        Attributes attributes = styleOnly(node);
        if (tag == u"font") {
            attributes.add("color", htmlvalues::colour(attribute(node, "color")));
            attributes.add("face", htmlvalues::fontFamily(attribute(node, "face"), m_budget));
            const QString size = attribute(node, "size").trimmed();
            const bool plain = (size.size() == 1 && size.front() >= u'1' && size.front() <= u'7')
                || (size.size() == 2 && (size.front() == u'+' || size.front() == u'-') && size.back() >= u'1'
                    && size.back() <= u'4');
            attributes.add("size", plain ? std::optional(size) : std::nullopt);
        }
        return attributes;
    }
    Attributes listAttributes(const xmlNode *node, const QString &tag)
    {
        Attributes attributes = styleOnly(node);
        const QString type = attribute(node, "type").trimmed();
        if (tag == u"ol") {
            if (QStringList({u"1"_qs, u"a"_qs, u"A"_qs, u"i"_qs, u"I"_qs}).contains(type))
                attributes.add("type", type);
            bool ok = false;
            const int start = attribute(node, "start").trimmed().toInt(&ok);
            if (ok)
                attributes.add("start", QString::number(std::clamp(start, 0, 1000000)));
        } else {
            attributes.add("type", htmlvalues::keyword(type, {u"disc", u"circle", u"square"}));
        }
        return attributes;
    }

    void open(const QString &tag, const Attributes &attributes)
    {
        addWork(m_bounds.elementWork);
        m_html += u'<' + tag + attributes.text() + u'>';
        m_open.append(tag);
        if (m_open.size() > m_bounds.maxDepth)
            refuse(u"元素嵌套超过%1层"_qs.arg(m_bounds.maxDepth));
    }
    void close()
    {
        m_html += u"</"_qs + m_open.takeLast() + u'>';
    }

    // What follows a block may join it in the view, so a run of characters goes on past its end.
    void block(const xmlNode *node, const QString &tag, const Attributes &attributes)
    {
        m_run = 0;
        open(tag, attributes);
        content(node);
        close();
    }

    // A block that indents what it holds: past the depth where the indents would leave no room,
    // a plain division.
    void indented(const xmlNode *node, const QString &tag, const Attributes &attributes)
    {
        if (m_indents >= MaxIndentDepth) {
            block(node, u"div"_qs, {});
            return;
        }
        ++m_indents;
        block(node, tag, attributes);
        --m_indents;
    }

    void inlineElement(const xmlNode *node, const QString &tag, const Attributes &attributes)
    {
        if (m_inlines >= MaxInlineDepth) {
            content(node);
            return;
        }
        ++m_inlines;
        open(tag, attributes);
        content(node);
        close();
        --m_inlines;
    }

    void link(const xmlNode *node)
    {
        if (m_inLink) {
            content(node);
            return;
        }
        Attributes attributes;
        attributes.add("href", htmlvalues::address(attribute(node, "href")));
        const QString anchor = attribute(node, "name");
        if (!anchor.isEmpty() && anchor.size() <= 200)
            attributes.add("name", anchor);
        m_inLink = true;
        inlineElement(node, u"a"_qs, attributes);
        m_inLink = false;
    }

    void picture(const xmlNode *node)
    {
        if (++m_pictures > m_bounds.maxPictures) {
            refuse(u"图片多于%1个"_qs.arg(m_bounds.maxPictures));
            return;
        }
        const std::optional<QString> source = htmlvalues::address(attribute(node, "src"));
        const QSize own = source && m_pictureSizes ? m_pictureSizes(*source) : QSize();
        // where the page's pictures are known, one that the view will not show is left out: the
        // view would look for it again at every layout and every paint
        if (m_pictureSizes && own.isEmpty())
            return;
        Attributes attributes;
        attributes.add("src", source);
        if (const std::optional<QSize> size = pictureSize(node, own);
            size && m_budget.take(size->width()) && m_budget.take(size->height())) {
            attributes.add("width", QString::number(size->width()));
            attributes.add("height", QString::number(size->height()));
        }
        attributes.add("align", htmlvalues::keyword(attribute(node, "align"),
                                                    {u"top", u"middle", u"bottom", u"left", u"right"}));
        addWork(m_bounds.elementWork + m_blockText / PictureTextShare);
        m_html += u"<img"_qs + attributes.text() + u'>';
    }

    // The size a picture is to be shown at, within the length bound; nullopt for its own size.
    // The view scales a picture given one side by its own size, and one it cannot show to a
    // height past its fixed point, so the other side is worked out here.
    static std::optional<QSize> pictureSize(const xmlNode *node, const QSize &own)
    {
        std::optional<int> width = htmlvalues::pixels(attribute(node, "width"), MaxLength);
        std::optional<int> height = htmlvalues::pixels(attribute(node, "height"), MaxLength);
        if (width && height)
            return QSize(*width, *height);
        if (own.isEmpty())
            return width ? QSize(*width, *width) : height ? std::optional(QSize(*height, *height)) : std::nullopt;
        if (!width && !height && own.width() <= MaxLength && own.height() <= MaxLength)
            return std::nullopt;
        // the side given, else the picture's own size, scaled down until neither side is past the bound
        double scale = width ? double(*width) / own.width() : height ? double(*height) / own.height() : 1.0;
        scale = std::min({scale, double(MaxLength) / own.width(), double(MaxLength) / own.height()});
        const auto scaled = [scale](int side) { return std::max(1, int(std::lround(side * scale))); };
        return QSize(scaled(own.width()), scaled(own.height()));
    }

    // The rows of a table, with their cells and spans; what stands in the table outside its rows
    // and cells is written before it, as the browsers place it.
    QList<Row> rows(const xmlNode *table, QList<const xmlNode *> &before, QList<const xmlNode *> &captions)
    {
        QList<const xmlNode *> rowNodes;
        for (const xmlNode *child = table->children; child; child = child->next) {
            if (is(child, "tr")) {
                rowNodes.append(child);
            } else if (is(child, "thead") || is(child, "tbody") || is(child, "tfoot")) {
                for (const xmlNode *row = child->children; row; row = row->next)
                    (is(row, "tr") ? rowNodes : before).append(row);
            } else if (is(child, "caption")) {
                captions.append(child);
            } else {
                before.append(child);
            }
        }
        QList<Row> rows;
        for (const xmlNode *rowNode : rowNodes) {
            Row row{rowNode, {}};
            for (const xmlNode *cell = rowNode->children; cell; cell = cell->next)
                if (is(cell, "td") || is(cell, "th"))
                    row.cells.append({cell, 1, 1});
                else
                    before.append(cell);
            if (!row.cells.isEmpty())
                rows.append(row);
        }
        return rows;
    }

    // Spans clamped to the table's own size: no more columns than its longest row has cells, no
    // more rows than follow; the columns of its grid as the view counts them.
    static qint64 spanColumns(QList<Row> &rows)
    {
        qsizetype ownColumns = 0;
        for (const Row &row : std::as_const(rows))
            ownColumns = std::max(ownColumns, row.cells.size());
        const int maxColspan = int(std::min<qsizetype>(MaxSpan, ownColumns));
        // the columns that cells from rows above still take, by the rows they span yet
        QList<std::pair<int, int>> spanning;
        qint64 columns = 0;
        for (qsizetype r = 0; r < rows.size(); ++r) {
            qint64 taken = 0;
            for (auto &[rowsLeft, colspan] : spanning)
                if (rowsLeft-- > 0)
                    taken += colspan;
            spanning.removeIf([](const std::pair<int, int> &s) { return s.first <= 0; });
            for (Cell &cell : rows[r].cells) {
                cell.colspan = span(cell.node, "colspan", maxColspan);
                cell.rowspan = span(cell.node, "rowspan", int(std::min<qsizetype>(MaxSpan, rows.size() - r)));
                taken += cell.colspan;
                if (cell.rowspan > 1)
                    spanning.append({cell.rowspan - 1, cell.colspan});
            }
            columns = std::max(columns, taken);
        }
        return columns;
    }

    void table(const xmlNode *node)
    {
        QList<const xmlNode *> before;
        QList<const xmlNode *> captions;
        QList<Row> tableRows = rows(node, before, captions);
        for (const xmlNode *outside : std::as_const(before))
            this->node(outside);
        for (const xmlNode *caption : std::as_const(captions)) {
            Attributes centred;
            centred.add("align", u"center"_qs);
            block(caption, u"p"_qs, centred);
        }
        if (tableRows.isEmpty() || !m_refusal.isEmpty())
            return;
        const qint64 columns = spanColumns(tableRows);
        ++m_tables;
        if (m_tables > m_bounds.maxTableDepth)
            refuse(u"表格嵌套超过%1层"_qs.arg(m_bounds.maxTableDepth));
        addWork(m_bounds.cellWork * tableRows.size() * columns);
        // the spacing and padding stand between and inside every row and column
        const qint64 gaps = 2 * (tableRows.size() + columns + 1);
        Attributes attributes = styleOnly(node);
        for (const char *length : {"border", "cellpadding", "cellspacing"}) {
            const std::optional<int> pixels = htmlvalues::pixels(attribute(node, length), MaxLength);
            if (pixels && m_budget.take(*pixels, gaps))
                attributes.add(length, QString::number(*pixels));
        }
        attributes.add("width", htmlvalues::width(attribute(node, "width"), MaxLength, m_budget));
        attributes.add("align", htmlvalues::keyword(attribute(node, "align"), {u"left", u"right", u"center"}));
        attributes.add("bgcolor", htmlvalues::colour(attribute(node, "bgcolor")));
        open(u"table"_qs, attributes);
        for (const Row &row : std::as_const(tableRows)) {
            if (!m_refusal.isEmpty())
                break;
            Attributes rowAttributes;
            rowAttributes.add("bgcolor", htmlvalues::colour(attribute(row.node, "bgcolor")));
            rowAttributes.add("valign", verticalAlignment(row.node));
            open(u"tr"_qs, rowAttributes);
            for (const Cell &cell : row.cells)
                if (m_refusal.isEmpty())
                    this->cell(cell);
            close();
        }
        close();
        m_blockText = 0;
        --m_tables;
    }

    static std::optional<QString> verticalAlignment(const xmlNode *node)
    {
        return htmlvalues::keyword(attribute(node, "valign"), {u"top", u"middle", u"bottom", u"baseline"});
    }

    void cell(const Cell &cell)
    {
        Attributes attributes = blockAttributes(cell.node);
        if (cell.colspan > 1)
            attributes.add("colspan", QString::number(cell.colspan));
        if (cell.rowspan > 1)
            attributes.add("rowspan", QString::number(cell.rowspan));
        attributes.add("width", htmlvalues::width(attribute(cell.node, "width"), MaxLength, m_budget));
        const std::optional<int> height = htmlvalues::pixels(attribute(cell.node, "height"), MaxLength);
        if (height && m_budget.take(*height))
            attributes.add("height", QString::number(*height));
        attributes.add("valign", verticalAlignment(cell.node));
        attributes.add("bgcolor", htmlvalues::colour(attribute(cell.node, "bgcolor")));
        // a cell is a block of its own; its inline elements start afresh
        m_blockText = 0;
        const int inlinesOutside = std::exchange(m_inlines, 0);
        const bool inLinkOutside = std::exchange(m_inLink, false);
        block(cell.node, name(cell.node), attributes);
        m_inlines = inlinesOutside;
        m_inLink = inLinkOutside;
    }

    // what stands in the outermost table counts once, each level deeper twice
    void addWork(qint64 work)
    {
        m_work += work << std::max(0, m_tables - 1);
        if (m_work > m_bounds.maxWork)
            refuse(u"排版的工作量超过%1个字符（表格的格子每个算%2个字符，每段、每行、每个元素算%3个字符，表格每深一层加倍）"_qs
                       .arg(m_bounds.maxWork)
                       .arg(m_bounds.cellWork)
                       .arg(m_bounds.elementWork));
    }
    // the first bound that the page oversteps is the reason
    void refuse(const QString &reason)
    {
        if (m_refusal.isEmpty())
            m_refusal = reason;
    }

    const HtmlSubsetBounds &m_bounds;
    const PictureSizes &m_pictureSizes;
    ValueBudget m_budget;
    QString m_html;
    QStringList m_open;
    int m_tables = 0;
    int m_inlines = 0;
    int m_indents = 0;
    bool m_inLink = false;
    int m_preformatted = 0;
    int m_run = 0;
    // accents on the last character
    int m_marks = 0;
    // The characters of the view's block that a picture would join. The view joins what follows
    // a paragraph, and a paragraph without text, to the block before, so only a table's cell
    // and what follows the table are sure to start one.
    qint64 m_blockText = 0;
    qint64 m_work = 0;
    int m_listItems = 0;
    int m_pictures = 0;
    QString m_refusal;
};

struct ContextDeleter
{
    void operator()(htmlParserCtxtPtr context) const { htmlFreeParserCtxt(context); }
};
struct DocumentDeleter
{
    void operator()(xmlDocPtr document) const { xmlFreeDoc(document); }
};

} // namespace

HtmlSubset rebuildHtml(QStringView page, const HtmlSubsetBounds &bounds, const PictureSizes &pictureSizes)
{
    const QByteArray bytes = page.toUtf8();
    const std::unique_ptr<htmlParserCtxt, ContextDeleter> context(htmlNewParserCtxt());
    if (!context)
        return {{}, u"内存不足"_qs};
    const std::unique_ptr<xmlDoc, DocumentDeleter> document(
        htmlCtxtReadMemory(context.get(), bytes.constData(), int(bytes.size()), nullptr, "UTF-8",
                           HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET));
    // the parser's one error that stops it: elements nested past its depth
    if (const xmlError *error = xmlCtxtGetLastError(context.get()); error && error->code == XML_ERR_INTERNAL_ERROR)
        return {{}, u"元素嵌套超过%1层"_qs.arg(bounds.maxDepth)};
    const xmlNode *root = document ? xmlDocGetRootElement(document.get()) : nullptr;
    if (!root)
        return {};
    return Writer(bounds, pictureSizes).write(root);
}

} // namespace platform::text
