// Inquirer.INI as the questionnaire reads it, and the range of questions
// each kind shows from what was read.
#include "FuzzSupport.h"
#include "InquirerIni.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QList<InquirerQuestion> questions = ReadInquirerIni(fuzz::WriteInputFile(data, size, ".INI"));
    if (questions.size() > MaxInquirerQuestions)
        std::abort();
    for (const InquirerQuestion& q : questions)
        if (q.answers.size() > MaxInquirerAnswers)
            std::abort();
    for (int type = 0; type < 4; ++type) {
        const QuestionRange range = ShownQuestionRange(type, static_cast<int>(questions.size()));
        if (range.size() > 0 && (range.first < 0 || range.end > questions.size()))
            std::abort();
    }
    return 0;
}
