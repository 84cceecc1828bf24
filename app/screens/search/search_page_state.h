#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "screens/home/product_list_model.h"
#include "screens/search/speech_recognizer.h"

class CategoryProvider;
class SearchProvider;

// The search page's state: the results of the application-wide search as product tiles, priced by
// the selected price list whenever the results or the price list change, and the text field's hint.
class SearchPageState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ProductListModel* results READ results CONSTANT)
    Q_PROPERTY(SpeechRecognizer* speech READ speech CONSTANT)
    Q_PROPERTY(QString hint READ hint CONSTANT)

public:
    explicit SearchPageState(QObject* parent = nullptr);
    // Over providers of the caller's, for tests.
    SearchPageState(SearchProvider& search, CategoryProvider& categories, QObject* parent = nullptr);

    ProductListModel* results() { return &m_results; }
    SpeechRecognizer* speech() { return &m_speech; }
    QString hint() const;

    // Every change of the text field.
    Q_INVOKABLE void query(const QString& text);
    // Called once the page is open.
    Q_INVOKABLE void activateSpeechRecognizer();

    // The hint for the translation of "search": "..." when the language file has none.
    static QString hintFor(const QString& translation);

private:
    void buildListData();
    void appendListData(int from);
    void filterPriceList();

    SearchProvider& m_search;
    CategoryProvider& m_categories;
    ProductListModel m_results;
    SpeechRecognizer m_speech;
};
