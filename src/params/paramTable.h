// Tables of evaluation weights that can be exposed for tuning, one spin option per parameter.
// They are initialised at compile time, so they can be read at any moment of start-up.
#pragma once

#include "params/parameters.h"

#include <array>
#include <cassert>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

/// The part of a table that does not depend on its size. Its subscribers run after every reload.
class ParamTableBase : public Parameters::Listener {
public:
    ParamTableBase(const ParamTableBase&) = delete;
    ParamTableBase& operator=(const ParamTableBase&) = delete;

    const bool exposeAsOptions;
    /// The range of every parameter.
    const int lowest;
    const int highest;

protected:
    constexpr ParamTableBase(int low, int high, bool expose)
        : exposeAsOptions(expose), lowest(low), highest(high) {}

    void registerParamsN(const std::string& name, Parameters& registry, int* table, const int* parNo, int n);
    void reloadFromOptions(int* table, const int* parNo, int n);

private:
    /// By parameter number; empty unless the table is exposed.
    std::vector<std::shared_ptr<Parameters::SpinParam>> entryOptions;
};

/// One number for each entry of a table. Unlike a plain array, it refuses a list that is too short.
template <int N>
struct TableEntries : std::array<int, N> {
    constexpr TableEntries(std::initializer_list<int> entries) : std::array<int, N>{} {
        assert(entries.size() == N);
        for (int i = 0; i < N; i++)
            (*this)[i] = entries.begin()[i];
    }
    constexpr TableEntries(const std::array<int, N>& entries) : std::array<int, N>(entries) {}
};

/// The parameter numbers of a table without symmetry or fixed entries: 1 to N.
template <int N>
constexpr std::array<int, N> independentParameters() {
    std::array<int, N> numbers{};
    for (int i = 0; i < N; i++)
        numbers[i] = i + 1;
    return numbers;
}

template <int N>
class ParamTable : public ParamTableBase {
public:
    constexpr ParamTable(int low, int high, bool expose, const TableEntries<N>& defaults,
                         const TableEntries<N>& numbers = independentParameters<N>())
        : ParamTableBase(low, high, expose), table(defaults), parNo(numbers) {}

    int operator[](int i) const { return table[i]; }

    /// Checks that entries which share a parameter agree. An exposed table also gets the options `name`1,
    /// `name`2 and so on, and follows them from then on.
    void registerParams(const std::string& name, Parameters& registry) {
        registerParamsN(name, registry, table.data(), parNo.data(), N);
    }

    std::array<int, N> table;
    /// For each entry: 0 if it is fixed, k if it equals parameter k, -k if it equals minus parameter k.
    const std::array<int, N> parNo;
};

/// A board-shaped table with its ranks in reverse order.
template <int N>
class ParamTableMirrored {
    static_assert(N == 64);

public:
    /// The source's defaults are passed apart because the compiler cannot read a table that may change.
    constexpr ParamTableMirrored(ParamTable<N>& sourceTable, const std::array<int, N>& sourceDefaults)
        : table(mirrored(sourceDefaults)), source(sourceTable) {}

    int operator[](int i) const { return table[i]; }

    /// Keeps the copy up to date from now on. The copy must live as long as its source.
    void followSource() {
        source.subscribe([this] { table = mirrored(source.table); }, true);
    }

    std::array<int, N> table;

private:
    static constexpr std::array<int, N> mirrored(const std::array<int, N>& values) {
        std::array<int, N> result{};
        for (int i = 0; i < N; i++)
            result[i] = values[i ^ 56];
        return result;
    }

    ParamTable<N>& source;
};

/// Set this to tune the evaluation from outside: every parameter of every table becomes a UCI option.
inline constexpr bool ExposeTables = false;
