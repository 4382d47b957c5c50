// Search as the practitioner types, over 20,000 clients: the time from one
// more character in the search field to the filtered list on screen with
// the first client's card.
#include "BenchDatabase.h"
#include "ClientPanel.h"
#include "DataUnit.h"
#include "MainUnit.h"
#include "TempHome.h"
#include "UserDataFolder.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

struct Program {
    Program() {
        const QString maker = SeedUserData();
        QFile::remove(UserDataFile(QStringLiteral("BASE.fdb")));
        const QString path = GetUserDataFolder() + QStringLiteral("BASE.fdb");
        const QString error = CreateProgramDatabase(path);
        if (!error.isEmpty())
            throw std::runtime_error(error.toStdString());
        FillPracticeDatabase(path, 20000, 10);
        form = std::make_unique<TForm1>();
        Form1 = form.get();
        form->MakerFolder = maker;
        module = std::make_unique<TDataModule2>();
        DataModule2 = module.get();
        ConnectDatabase(form.get(), module->IBDatabase1, QString(), path);
        module->IBTransaction1->StartTransaction();
        module->ClientsTable->Open();
        module->ClientsDataSource->Enabled = true;
        module->TestsTable->Open();
        form->PanelId = 1;
        form->show();
        QApplication::processEvents();
    }
    ~Program() {
        module.reset();
        DataModule2 = nullptr;
        form.reset();
        Form1 = nullptr;
    }

    TempHome home;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<TDataModule2> module;
};

// Made at the first benchmark and gone before the application is.
std::unique_ptr<Program> shared;

Program& program() {
    if (!shared) {
        shared = std::make_unique<Program>();
        // The window must go before the application does.
        qAddPostRoutine([] { shared.reset(); });
    }
    return *shared;
}

// Types `word` one character at a time, again and again, searching after each.
void typeAndSearch(benchmark::State& state, QRadioButton* TClientPanel::*field, const QString& word) {
    Program& p = program();
    TClientPanel* panel = p.form->ClientPanel;
    (panel->*field)->setChecked(true);
    int typed = 0;
    for (auto _ : state) {
        typed = typed % word.size() + 1;
        panel->SearchEdit->setText(word.left(typed));
        p.form->SearchButtonClick();
        panel->ClientsList->viewport()->repaint();
        benchmark::DoNotOptimize(p.module->ClientsTable->Eof());
    }
}

void BM_SearchByName(benchmark::State& state) {
    typeAndSearch(state, &TClientPanel::NameRadio, QStringLiteral("name1234"));
}
BENCHMARK(BM_SearchByName)->Unit(benchmark::kMillisecond);

void BM_SearchBySurname(benchmark::State& state) {
    typeAndSearch(state, &TClientPanel::SurnameRadio, QStringLiteral("surname97"));
}
BENCHMARK(BM_SearchBySurname)->Unit(benchmark::kMillisecond);

void BM_SearchByCode(benchmark::State& state) {
    typeAndSearch(state, &TClientPanel::IdRadio, QStringLiteral("z61999"));
}
BENCHMARK(BM_SearchByCode)->Unit(benchmark::kMillisecond);

void BM_SearchByCity(benchmark::State& state) {
    typeAndSearch(state, &TClientPanel::CityRadio, QStringLiteral("city"));
}
BENCHMARK(BM_SearchByCity)->Unit(benchmark::kMillisecond);

} // namespace
