/*
 * Runs each view test with HOME pointed at the test's folder, the program connected to the test
 * database and the three-stock configuration written; the helpers press a key for one slot, read
 * one grid column after fetching every row, and read the hits file from temp/hits.txt under that
 * folder.
 */
#include "views_fixture.h"

#include <QDir>
#include <QFile>
#include <QTest>

void ViewsFixture::SetUp()
{
    ObservationFixture::SetUp();
    // The previous HOME is kept so that TearDown can put it back after the base fixture has
    // finished.
    previousHome_ = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(dir.path()));
    connections = &database;
    writeConfig(kThreeStocks);
}

void ViewsFixture::TearDown()
{
    ObservationFixture::TearDown();
    qputenv("HOME", previousHome_);
}

void ViewsFixture::pressFor(int row, int key)
{
    click(QStringLiteral("EditName%1").arg(row));
    press(key);
}

QStringList ViewsFixture::columnTexts(QTableView* grid, int column)
{
    QAbstractItemModel* model = grid->model();
    // A lazily filling model reports only its fetched rows, so rowCount would stop short without
    // fetching until nothing more can be fetched.
    while (model->canFetchMore({}))
        model->fetchMore({});
    QStringList texts;
    for (int r = 0; r < model->rowCount(); ++r)
        texts << model->index(r, column).data().toString();
    return texts;
}

QByteArray ViewsFixture::hitsFile() const
{
    QFile file(QDir(dir.path()).filePath(QStringLiteral("temp/hits.txt")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}
