// The treatment comment dialog.
#pragma once

#include <QDialog>

class TTreatmentComment : public QDialog {
public:
    explicit TTreatmentComment(QWidget* parent = nullptr);
};

extern TTreatmentComment* TreatmentComment;
