// The acupuncture page's rule files (lo01.txt, diag_m.txt, diag03.txt and the
// weights they give) and a recipe file, each read from the input as the page reads it.
#include "FuzzSupport.h"
#include "PunctRules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = fuzz::WriteInputFile(data, size, ".txt");
    ReadLoRules(path);
    const QString text = ReadRuleLines(path).value_or(QStringList()).join(u'\n');
    ParseChoiceLines(text);
    QStringList weights;
    for (const SymptomLine& line : ParseSymptomLines(text))
        weights << line.weights;
    SumMeridianWeights(weights);
    ReadRecipe(path);
    return 0;
}
