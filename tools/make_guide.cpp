// Renders the user guide's Markdown pages (docs/*.md) into HTML pages that a
// browser opens straight from disk: the desktop program's "Users manual".
// Links between pages are rewritten from .md to .html, and the first page,
// guide.md, becomes index.html.
//
//   make_guide OUTPUT_FOLDER PAGE.md...
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTextDocument>
#include <cstdio>

namespace {

const QString PageStyle =
    "<style type=\"text/css\">"
    "body { font-family: sans-serif; font-size: 11pt; max-width: 48em; margin: 1em auto; padding: "
    "0 1em; }"
    "table { border-collapse: collapse; } td, th { border: 1px solid #aaa; padding: 2px 6px; }"
    "pre { background: #f4f4f4; margin: 0 !important; padding: 1px 4px; }"
    "</style>";

QString HtmlName(const QString& mdName) {
    const QString stem = QFileInfo(mdName).completeBaseName();
    return (stem == "guide" ? QString("index") : stem) + ".html";
}

// href="page.md" or href="page.md#part" point to the rendered page.
QString RelinkPages(QString html) {
    static const QRegularExpression link(R"(href="([^"/:#]+)\.md(#[^"]*)?")");
    QString out;
    qsizetype last = 0;
    for (auto it = link.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += html.mid(last, m.capturedStart() - last);
        out += "href=\"" + HtmlName(m.captured(1) + ".md") + m.captured(2) + "\"";
        last = m.capturedEnd();
    }
    return out + html.mid(last);
}

bool Render(const QString& mdPath, const QString& outFolder) {
    QFile in(mdPath);
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "make_guide: cannot read %s\n", qPrintable(mdPath));
        return false;
    }
    QTextDocument doc;
    doc.setMarkdown(QString::fromUtf8(in.readAll()));
    QString html = RelinkPages(doc.toHtml());
    // A title for the browser's tab (the page's first heading) and a page
    // style for reading in a browser instead of the small widget font.
    const QString title = doc.toPlainText().section('\n', 0, 0).toHtmlEscaped();
    html.replace("<head>", "<head><title>" + title + "</title>" + PageStyle);
    static const QRegularExpression bodyStyle(R"(<body style="[^"]*">)");
    html.replace(bodyStyle, "<body>");
    QFile out(outFolder + "/" + HtmlName(QFileInfo(mdPath).fileName()));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(html.toUtf8()) < 0) {
        std::fprintf(stderr, "make_guide: cannot write %s\n", qPrintable(out.fileName()));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Fonts need a GUI application; no window is ever shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_guide OUTPUT_FOLDER PAGE.md...\n");
        return 2;
    }
    const QString outFolder = QString::fromLocal8Bit(argv[1]);
    bool ok = true;
    for (int i = 2; i < argc; ++i) ok = Render(QString::fromLocal8Bit(argv[i]), outFolder) && ok;
    return ok ? 0 : 1;
}
