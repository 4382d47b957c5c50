// Lists kept as one text: each item followed by an end mark, the list closed
// by another ("7.83&10&#": the frequencies 7.83 and 10).
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// The items of `text` in order. Reading starts at the first character and
// stops where `listEnd` stands in place of an item, or at the text's end; an
// item is the characters up to the next `itemEnd`. A last item without its
// `itemEnd` runs to the end of the text, so a list stored without its closing
// marks still reads whole. Blanks after the last item (fixed-width columns
// pad with them) are no item; a blank text is an empty list, "&#" one empty
// item.
QStringList SplitItemList(const QString& text, QChar itemEnd = QLatin1Char('&'),
                          QChar listEnd = QLatin1Char('#'));
