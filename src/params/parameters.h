// The registry of UCI options, the five kinds of option, the means to be told when one changes, and the
// tables of evaluation weights that can be exposed for tuning, one spin option per parameter. The tables are
// initialised at compile time, so they can be read at any moment of start-up. Nothing here has a lock: values
// are assigned only while no search runs.
#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

enum OptionKind : int { CHECK_OPTION, SPIN_OPTION, COMBO_OPTION, BUTTON_OPTION, STRING_OPTION };

class Parameters {
public:
    /// The subscribers of one option or table. They run on the thread that made the change.
    class Listener {
    public:
        using Callback = std::function<void()>;

        /// Returns the id to unsubscribe with. Ids are never reused.
        int subscribe(const Callback& callback, bool callNow);
        /// Ignores an id that is not subscribed.
        void unsubscribe(int id);
        /// Calls the subscribers in the order in which they subscribed.
        void notifyAll();

    private:
        struct Subscription {
            int id;
            Callback callback;
        };

        int lastId = 0;
        /// Ascending by id. A vector, unlike a map, lets a table be initialised at compile time.
        std::vector<Subscription> callbacks;
    };

    /// An option of any kind. Asking it for a value that its kind lacks is a programming error.
    class ParamBase : public Listener {
    public:
        ParamBase(std::string optionName, OptionKind optionKind)
            : name(std::move(optionName)), kind(optionKind) {}
        virtual ~ParamBase() = default;

        virtual bool asBool() const;
        virtual int asInt() const;
        virtual std::string asText() const;
        virtual void assignText(const std::string& text);

        const std::string name;
        const OptionKind kind;
    };

    class CheckParam final : public ParamBase {
    public:
        CheckParam(std::string optionName, bool value)
            : ParamBase(std::move(optionName), CHECK_OPTION), initial(value), current(value) {}

        bool asBool() const override { return current; }
        /// Any text but "true" and "false", in any letter case, keeps the value and still notifies.
        void assignText(const std::string& text) override;

        const bool initial;

    private:
        bool current;
    };

    class SpinParam final : public ParamBase {
    public:
        SpinParam(std::string optionName, int low, int high, int value)
            : ParamBase(std::move(optionName), SPIN_OPTION), lowest(low), highest(high), initial(value),
              current(value) {}

        int asInt() const override { return current; }
        /// Ignores a text that does not begin with a number in range, and then notifies nobody.
        void assignText(const std::string& text) override;

        const int lowest;
        const int highest;
        const int initial;

    private:
        int current;
    };

    /// Can be listed but not assigned: the engine has no option of this kind.
    class ComboParam final : public ParamBase {
    public:
        ComboParam(std::string optionName, std::vector<std::string> allowed, const std::string& value)
            : ParamBase(std::move(optionName), COMBO_OPTION), choices(std::move(allowed)), initial(value),
              current(value) {}

        const std::vector<std::string> choices;
        const std::string initial;
        const std::string current;
    };

    class ButtonParam final : public ParamBase {
    public:
        explicit ButtonParam(std::string optionName) : ParamBase(std::move(optionName), BUTTON_OPTION) {}

        void assignText(const std::string&) override { notifyAll(); }
    };

    class StringParam final : public ParamBase {
    public:
        StringParam(std::string optionName, const std::string& value)
            : ParamBase(std::move(optionName), STRING_OPTION), initial(value), current(value) {}

        std::string asText() const override { return current; }
        void assignText(const std::string& text) override;

        const std::string initial;

    private:
        std::string current;
    };

    /// The registry of the process, made on first use.
    static Parameters& shared();

    /// Registers the engine's options and its tunable tables.
    Parameters();

    /// Names must differ in more than letter case.
    void registerOption(const std::shared_ptr<ParamBase>& option);
    /// Ignores letter case. Empty when there is no such option.
    std::shared_ptr<ParamBase> findOption(const std::string& name) const;
    /// In lower case, in the order of registration.
    std::vector<std::string> optionNames() const { return optionOrder; }

private:
    std::map<std::string, std::shared_ptr<ParamBase>> params;
    std::vector<std::string> optionOrder;
};

// Tunable tables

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

/// The numbers written for a table, one for each entry. Unlike a plain array it remembers how many were
/// given, so that the table can refuse a list of the wrong length.
template <int N>
struct TableEntries {
    constexpr TableEntries(std::initializer_list<int> list) : given(static_cast<int>(list.size())) {
        std::copy_n(list.begin(), std::min(given, N), values.begin());
    }
    constexpr TableEntries(const std::array<int, N>& list) : values(list), given(N) {}

    constexpr int size() const { return given; }

    std::array<int, N> values{};
    int given;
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
    /// The defaults and the parameter numbers, N of each.
    constexpr ParamTable(int low, int high, bool expose, const TableEntries<N>& table0,
                         const TableEntries<N>& parNo0 = independentParameters<N>())
        : ParamTableBase(low, high, expose), table(table0.values), parNo(parNo0.values) {
        assert(table0.size() == N);
        assert(parNo0.size() == N);
    }

    /// The last entry, where an index that grows without bound stops.
    static constexpr int LastIndex = N - 1;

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
