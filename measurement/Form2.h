// The measurement's helper window.
#pragma once

#include "LazyForm.h"

#include <QWidget>

class TForm2 : public QWidget {
public:
    explicit TForm2(QWidget* parent = nullptr);
};

// Made when first used.
extern LazyForm<TForm2> Form2;
