#pragma once

#include "db/Statement.h"

#include <QSqlRecord>
#include <optional>

namespace orders {

// The fields of an order a typed fragment may be found in.
enum FragmentField : unsigned {
    InPlate = 1,
    InChassis = 2,
    InModel = 4,
    InBrand = 8,
    InCustomerName = 16,
    // The order's number contains the text's digits.
    InNumber = 32,
};

// A fragment typed in an order search, found without reading every order: the values of each
// field that contain it come from the suffix table, and their orders from each field's index.
// Searches walk the orders newest first when a text is common (the page fills at once) and use
// this when it is rare (the walk would read every order).
class OrderFragments {
public:
    // The most orders the candidates may hold for the rare-text path to be quicker than the walk.
    static constexpr int kFew = 5000;

    // Nothing for a single character (too common to be rare), or for digits that are one or two
    // where the number is searched. The candidates stream: a count of a common text stops early.
    static std::optional<OrderFragments> of(const QString& text, unsigned fields);

    // Whether a text is long enough to join through every value that contains it (customersNamed,
    // valuesOf): two characters are in too many names to gather them all.
    static bool isLongEnough(const QString& text) { return text.size() >= 3; }
    // The codcli of the customers whose name contains the text, for "codcli in (...)"; binds the
    // text's like pattern twice.
    static QString customersNamed();
    // A derived table "(...) s" of the distinct values (valor) of one field (not InNumber) that
    // contain the text, plus values that differ only by trailing spaces: test the field again.
    // Binds the text's like pattern once.
    static QString valuesOf(FragmentField field);
    // One row, one column: how many values of one field hold the text (a value holding it twice
    // counts twice), counted only up to upTo.
    static db::Statement valueCount(FragmentField field, const QString& text, int upTo);

    // The orders found, one numped column, possibly repeated.
    const db::Statement& candidates() const { return m_candidates; }
    // One row, one column: how many candidates there are, counted only up to one past kFew.
    db::Statement question() const;
    static bool areFew(const QSqlRecord& answer);
    // The candidates, each once, as a table "candidatos (numped)" to start a join from.
    db::Statement table() const;

private:
    db::Statement m_candidates;
};

} // namespace orders
