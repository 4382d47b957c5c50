// A stencil's header and footer: the editors' rich text with its pictures
// carried in the text, and the frame the report prints from an editor.
#include "PrintFrames.h"

#include <QBuffer>
#include <QImage>
#include <QPixmap>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QUrl>

namespace {

// A picture inserted into an editor lives only in the editor's document: it
// is written into the text as a data address, which the document reads back.
void embedPictures(QTextDocument* doc) {
    struct Picture {
        int position;
        int length;
        QTextImageFormat format;
    };
    // The fragments are gathered first and rewritten afterwards, because changing character
    // formats during the walk would alter the fragments being iterated.
    QList<Picture> pictures;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Pictures already named by a data address are skipped, so repeated saves do not
            // encode them again.
            if (fragment.isValid() && fragment.charFormat().isImageFormat() &&
                !fragment.charFormat().toImageFormat().name().startsWith(QLatin1String("data:")))
                pictures.append(
                    {fragment.position(), fragment.length(), fragment.charFormat().toImageFormat()});
        }
    for (Picture& picture : pictures) {
        // The resource is read as a QImage with a QPixmap as fallback. A picture the document
        // cannot produce keeps its old name.
        const QVariant resource = doc->resource(QTextDocument::ImageResource, QUrl(picture.format.name()));
        QImage image = resource.value<QImage>();
        if (image.isNull())
            image = resource.value<QPixmap>().toImage();
        if (image.isNull())
            continue;
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        const QString name = QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
        // The image is registered under its new name before the format points to that name, so the
        // document can still draw it.
        doc->addResource(QTextDocument::ImageResource, QUrl(name), image);
        picture.format.setName(name);
        QTextCursor cursor(doc);
        cursor.setPosition(picture.position);
        cursor.setPosition(picture.position + picture.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(picture.format);
    }
}

} // namespace

// The pictures a stored text carries as data addresses, given to its document.
void RestoreStencilPictures(QTextDocument* doc) {
    // Only names that begin with "data:image/" and contain ";base64," are read; the text after the
    // marker is decoded. Data that does not decode to an image is skipped.
    const QLatin1String marker(";base64,");
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QString name = format.toImageFormat().name();
            const qsizetype data = name.indexOf(marker);
            if (!name.startsWith(QLatin1String("data:image/")) || data < 0)
                continue;
            const QImage image =
                QImage::fromData(QByteArray::fromBase64(name.mid(data + marker.size()).toLatin1()));
            if (!image.isNull())
                doc->addResource(QTextDocument::ImageResource, QUrl(name), image);
        }
}

QString StencilRichText(QTextEdit* editor) {
    // An editor with no text yields an empty string, not the markup of an empty document.
    // Otherwise the editor's own document is changed by embedPictures before export.
    if (editor->toPlainText().isEmpty())
        return QString();
    embedPictures(editor->document());
    return editor->toHtml();
}

ReportFrame ReportFrameOf(QTextEdit* editor, bool header, const QFont& programFont) {
    ReportFrame frame;
    QTextDocument* doc = editor->document();
    // The layout is set to the viewport's width so lines break where the editor shows them.
    editor->document()->setTextWidth(editor->viewport()->width());
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        const QString text = block.text();
        // A block with no layout, or with a single line, gives its whole text; a block wrapped
        // into three lines gives three entries, one per visual line.
        if (!layout || layout->lineCount() <= 1) {
            frame.lines << text;
            continue;
        }
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            frame.lines << text.mid(line.textStart(), line.textLength());
        }
    }
    // Only one trailing empty line is dropped, such as the empty last block after a final line
    // break.
    if (!frame.lines.isEmpty() && frame.lines.last().isEmpty())
        frame.lines.removeLast();
    const Qt::Alignment a = editor->alignment();
    // Right alignment gives 1, centred gives 2, anything else 0; right is tested first.
    frame.alignment = a.testFlag(Qt::AlignRight) ? 1 : a.testFlag(Qt::AlignHCenter) ? 2 : 0;
    const QTextCharFormat format = editor->currentCharFormat();
    const QFont font = format.font();
    // The family is the format's first listed family, or the font's family when the format lists
    // none.
    const QString family = format.fontFamilies().toStringList().value(0, font.family());
    const int size = qRound(format.fontPointSize() > 0 ? format.fontPointSize() : font.pointSizeF());
    if (family != programFont.family())
        frame.style += QStringLiteral("font-family:%1;").arg(family);
    // A header states its size only at 12 pt or more; a footer only when it differs from the
    // program font. For example, a 10 pt footer with a 9 pt program font adds "font-size:10pt;".
    if ((header && size >= 12) || (!header && size != programFont.pointSize()))
        frame.style += QStringLiteral("font-size:%1pt;").arg(size);
    // Bold and italic are taken from either the font or the format, so either source turns the
    // style on.
    if (font.bold() || format.fontWeight() >= QFont::Bold)
        frame.style += QStringLiteral("font-weight: bolder;");
    if (font.italic() || format.fontItalic())
        frame.style += QStringLiteral("font-style: italic;");
    return frame;
}
