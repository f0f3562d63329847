// The registry of UCI options, the five kinds of option, and the means to be told when one changes.
// Nothing here has a lock: values are assigned only while no search runs.
#pragma once

#include <functional>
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
