// The questionnaire panel: the client's questionnaires.
#pragma once

#include <QFrame>

class TInquirerPanel : public QFrame {
public:
    explicit TInquirerPanel(QWidget* parent = nullptr);
};
