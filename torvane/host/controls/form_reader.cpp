/*
 * Turns the text of a stored description into live components. A recursive parser with one token
 * of lookahead reports objects and properties to a receiver; the entry points run it first without
 * one, to check the syntax and get the root's header, and then with a builder that creates, names,
 * places and fills the components. The builder works like a transaction: unless Finish runs to its
 * end, its destructor takes back what was created and assigned. Errors of the syntax, the registry
 * and the components come out as EReadError.
 */
#include "torvane/host/controls/form_reader.h"

#include <vector>

#include "torvane/host/controls/controls.h"
#include "torvane/host/controls/published.h"
#include "torvane/host/controls/stored_value.h"

namespace torvane {

namespace {

// Objects nested deeper than this are refused rather than risking the stack.
constexpr int MaxObjectDepth = 64;

// The head of one "object Name: TClass" block.
struct TObjectHeader {
    // Empty when the block gives only a class.
    std::string Name;
    std::string ClassName;
    // The line of the word "object", used for every error about creating, naming or placing this
    // object.
    int Line = 0;
};

// Receives a description as the parser reads it: each object's header, then its
// properties in order, then its nested objects, then its end. A description is read
// twice, once with no receiver to check the whole syntax before anything is created, then
// into the builder, so that nothing but the text itself grows with its length.
class TDescriptionReceiver {
public:
    virtual ~TDescriptionReceiver() = default;
    virtual void BeginObject(const TObjectHeader& header) = 0;
    virtual void Property(const std::string& name, const TStoredValue& value, int line) = 0;
    virtual void EndObject() = 0;
};

[[noreturn]] void Fail(int line, const std::string& what)
{
    throw EReadError("line " + std::to_string(line) + ": " + what);
}

bool IsKeyword(const TToken& t, const char* keyword) { return t.Kind == tkIdent && SameText(t.Text, keyword); }
bool IsSymbol(const TToken& t, const char* symbol) { return t.Kind == tkSymbol && t.Text == symbol; }

// A plain name: an identifier without dots that is not one of the structure words.
bool IsPlainName(const TToken& t)
{
    // Without the keyword tests, a header cut short before "end" would take that word for a class
    // name.
    return t.Kind == tkIdent && t.Text.find('.') == std::string::npos && !IsKeyword(t, "object") &&
           !IsKeyword(t, "end");
}

// The syntax of a description; the root object's header is the result.
class TParser {
public:
    TParser(std::string_view text, TDescriptionReceiver* receiver) : FLexer(text), FReceiver(receiver) { Advance(); }

    // Anything left after the root's "end" is an error, so a description holds exactly one root
    // object.
    TObjectHeader Parse()
    {
        TObjectHeader root = Object(0);
        if (FToken.Kind != tkEnd)
            Fail(FToken.Line, "unexpected " + DescribeToken(FToken) + " after the last 'end'");
        return root;
    }

private:
    void Advance() { FToken = FLexer.Next(); }

    // Reads one block and calls itself for the nested ones. FToken is on "object" at entry and on
    // the token after the matching "end" on return. Properties must come before nested objects:
    // one that follows a nested block fails with "expected 'end'".
    TObjectHeader Object(int depth)
    {
        if (!IsKeyword(FToken, "object"))
            Fail(FToken.Line, "expected 'object', found " + DescribeToken(FToken));
        // The root has depth 0, so 64 levels (depths 0 to 63) are read and the 65th is refused,
        // before its header is looked at.
        if (depth >= MaxObjectDepth)
            Fail(FToken.Line, "objects nested too deeply");
        TObjectHeader header;
        header.Line = FToken.Line;
        Advance();
        Header(header);
        if (FReceiver)
            FReceiver->BeginObject(header);
        // IsPlainName would be too strict here, since a property may have a dotted name such as
        // Font.Style.
        while (FToken.Kind == tkIdent && !IsKeyword(FToken, "object") && !IsKeyword(FToken, "end"))
            Property();
        while (IsKeyword(FToken, "object"))
            Object(depth + 1);
        if (!IsKeyword(FToken, "end"))
            Fail(FToken.Line, "expected 'end', found " + DescribeToken(FToken));
        Advance();
        if (FReceiver)
            FReceiver->EndObject();
        return header;
    }

    // "Name: TClass", or "TClass" alone for an unnamed object.
    void Header(TObjectHeader& header)
    {
        if (!IsPlainName(FToken))
            Fail(FToken.Line, "expected a component name, found " + DescribeToken(FToken));
        std::string first = FToken.Text;
        Advance();
        // The first name can be classified only now: in "Meter1: TMeter" it is the object's name,
        // in "TMeter" alone it is the class.
        if (!IsSymbol(FToken, ":")) {
            header.ClassName = std::move(first);
            return;
        }
        Advance();
        if (!IsPlainName(FToken))
            Fail(FToken.Line, "expected a class name after ':', found " + DescribeToken(FToken));
        header.Name = std::move(first);
        header.ClassName = FToken.Text;
        Advance();
    }

    void Property()
    {
        // Copied before Advance overwrites FToken; the line is kept too, because a value may end
        // on a later one.
        const std::string name = FToken.Text;
        const int line = FToken.Line;
        Advance();
        if (!IsSymbol(FToken, "="))
            Fail(FToken.Line, "expected '=' after property name");
        const TToken first = FLexer.Next();
        // FToken must come back holding the token after the value, as the loop in Object goes on
        // from there.
        const TStoredValue value = ParseValueTokens(FLexer, first, FToken);
        if (FReceiver)
            FReceiver->Property(name, value, line);
    }

    TStoredLexer FLexer;
    TToken FToken;
    TDescriptionReceiver* FReceiver;
};

// Editors may start a UTF-8 file with a byte-order mark; it is no part of the text.
std::string_view WithoutByteOrderMark(std::string_view text)
{
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    return text.starts_with(bom) ? text.substr(bom.size()) : text;
}

TObjectHeader ParseDescription(std::string_view text, TDescriptionReceiver* receiver)
{
    // Syntax errors of the lexer and the value parser are turned into EReadError here; those
    // raised by Fail already are and pass through.
    try {
        return TParser(WithoutByteOrderMark(text), receiver).Parse();
    } catch (const EStoredSyntax& e) {
        throw EReadError(e.Message());
    }
}

// Creates and fills the components of a description as the parser reads it again. Until
// Commit, everything it created is freed (and every field it set cleared) when it is
// destroyed.
class TBuilder : public TDescriptionReceiver {
public:
    explicit TBuilder(TComponent& root) : FRoot(root), FRootView(PublishedObject(root)) {}
    TBuilder(const TBuilder&) = delete;
    TBuilder& operator=(const TBuilder&) = delete;

    // Undoes an unfinished reading. Fields are cleared first, so that none is left pointing at a
    // freed component; then the components go in reverse order of creation, so nested ones go
    // before their containers. The root is not freed here, it only loses its loading states;
    // whoever made it decides its fate.
    ~TBuilder() override
    {
        if (FCommitted)
            return;
        for (const auto& [field, self] : FFields)
            field->Assign(self, nullptr);
        for (auto it = FCreated.rbegin(); it != FCreated.rend(); ++it)
            TComponent::Free(*it);
        FRoot.SetComponentState(FRoot.ComponentState() - TComponentState{csLoading, csReading});
    }

    void BeginObject(const TObjectHeader& header) override
    {
        // No block is open only at the very first object, which is the root: it exists already and
        // is not created.
        if (FOpen.empty())
            BeginRoot(header);
        else
            BeginChild(header, *FOpen.back());
    }

    void Property(const std::string& name, const TStoredValue& value, int line) override
    {
        const TWriteContext context{&FRoot};
        // The innermost open object owns the property. Whatever Exception the write raises gets
        // the line where the property began.
        Guard(line, [&] { SetPropertyValue(*FOpen.back(), name, value, context); });
    }

    void EndObject() override { FOpen.pop_back(); }

    // Reading is over: csReading goes, then Loaded in creation order, the root first.
    void Finish()
    {
        // csReading leaves every component before the first Loaded runs, so a Loaded that looks at
        // another component does not find it still being read.
        FRoot.SetComponentState(FRoot.ComponentState() - TComponentState{csReading});
        for (TComponent* c : FCreated)
            c->SetComponentState(c->ComponentState() - TComponentState{csReading});
        FRoot.Loaded();
        for (TComponent* c : FCreated)
            c->Loaded();
        // Comes last, so that an exception from any Loaded still makes the destructor undo the
        // whole reading.
        FCommitted = true;
    }

private:
    // Runs a step and puts the line in front of its error. An EReadError carries its line already
    // and is passed on unchanged, which avoids a second prefix; exceptions not derived from
    // Exception are not caught.
    template <class F>
    static void Guard(int line, F&& f)
    {
        try {
            f();
        } catch (const EReadError&) {
            throw;
        } catch (const Exception& e) {
            Fail(line, e.Message());
        }
    }

    static void StartLoading(TComponent& c)
    {
        c.SetComponentState(c.ComponentState() + TComponentState{csLoading, csReading});
    }

    void BeginRoot(const TObjectHeader& header)
    {
        StartLoading(FRoot);
        if (!header.Name.empty())
            Guard(header.Line, [&] { FRoot.SetName(header.Name); });
        FOpen.push_back(&FRoot);
    }

    // Creates a nested component and opens its block. The order matters: it is recorded, marked as
    // loading, named, stored in the root's field and given its parent before any of its properties
    // is written.
    void BeginChild(const TObjectHeader& header, TComponent& container)
    {
        const TPublishedClass* cls = FindPublishedClass(header.ClassName);
        if (!cls)
            Fail(header.Line, "unknown class " + ShortForMessage(header.ClassName));
        if (!cls->CanCreate())
            Fail(header.Line, "class " + ShortForMessage(header.ClassName) + " cannot be created");
        TComponent* component = nullptr;
        // The root becomes the owner at every nesting level; the containing block matters only for
        // the parent, in PlaceOn.
        Guard(header.Line, [&] { component = &cls->CreateInstance(FRoot); });
        // Recorded before any later step can fail, so that the destructor finds it from here on.
        FCreated.push_back(component);
        StartLoading(*component);
        Guard(header.Line, [&] { component->SetName(header.Name); });
        AssignField(header, *component);
        PlaceOn(header, *component, container);
        FOpen.push_back(component);
    }

    void AssignField(const TObjectHeader& header, TComponent& component)
    {
        if (header.Name.empty())
            return;
        void* self = FRootView.Object;
        const TFieldInfo* field = FRootView.Class->FindField(header.Name, self);
        // A component without a matching field is no error; it is simply not reachable through
        // one.
        if (!field)
            return;
        // Assign answers false when the field's type does not fit the component. The component is
        // in FCreated by then and is freed with the rest.
        if (!field->Assign(self, &component))
            Fail(header.Line, "field " + ShortForMessage(header.Name) + " of " + FRootView.Class->Name() +
                                  " cannot hold a " + ShortForMessage(header.ClassName));
        // Noted only after a successful Assign, so that undoing touches just the fields this
        // reading has set.
        FFields.emplace_back(field, self);
    }

    static void PlaceOn(const TObjectHeader& header, TComponent& component, TComponent& container)
    {
        auto* control = dynamic_cast<TControl*>(&component);
        // A component that is not a control has no parent and may stand in any block.
        if (!control)
            return;
        auto* parent = dynamic_cast<TWinControl*>(&container);
        if (!parent)
            Fail(header.Line, container.ClassName() + " cannot hold the control " + ShortForMessage(header.Name));
        Guard(header.Line, [&] { control->SetParent(parent); });
    }

    TComponent& FRoot;
    TPublishedObject FRootView;
    std::vector<TComponent*> FOpen;  // the objects whose blocks are being read, innermost last
    // In creation order: Finish walks it forwards, the destructor backwards.
    std::vector<TComponent*> FCreated;
    std::vector<std::pair<const TFieldInfo*, void*>> FFields;
    bool FCommitted = false;
};

// The second reading, into the root.
void Build(std::string_view text, TComponent& root)
{
    // If parsing or Finish throws, leaving this scope destroys the builder and so undoes the
    // reading.
    TBuilder builder(root);
    ParseDescription(text, &builder);
    builder.Finish();
}

// Finds the root's class before anything is created, so an unknown or abstract name costs nothing
// to refuse.
const TPublishedClass& RootClass(const TObjectHeader& header)
{
    const TPublishedClass* cls = FindPublishedClass(header.ClassName);
    if (!cls)
        Fail(header.Line, "unknown class " + ShortForMessage(header.ClassName));
    if (!cls->CanCreate())
        Fail(header.Line, "class " + ShortForMessage(header.ClassName) + " cannot be created");
    return *cls;
}

}  // namespace

void ReadStoredDescription(std::string_view text, TComponent& root)
{
    // The checking pass: a syntax error anywhere in the text leaves the existing root untouched.
    const TObjectHeader header = ParseDescription(text, nullptr);
    const TPublishedObject view = PublishedObject(root);
    // Either name will do: that of the published class found for the root, or the one the object
    // itself reports.
    if (!SameText(header.ClassName, view.Class->Name()) && !SameText(header.ClassName, root.ClassName()))
        Fail(header.Line,
             "expected an object of class " + view.Class->Name() + ", found " + ShortForMessage(header.ClassName));
    Build(text, root);
}

TComponent& CreateFromStoredDescription(std::string_view text, TComponent& owner)
{
    const TPublishedClass& cls = RootClass(ParseDescription(text, nullptr));
    TComponent& root = cls.CreateInstance(owner);
    try {
        Build(text, root);
    } catch (...) {
        // The builder inside Build has been destroyed by now, so its cleanup worked on a root that
        // was still alive.
        TComponent::Free(&root);
        throw;
    }
    return root;
}

std::unique_ptr<TComponent> CreateFromStoredDescription(std::string_view text)
{
    const TPublishedClass& cls = RootClass(ParseDescription(text, nullptr));
    std::unique_ptr<TComponent> root = cls.CreateInstance();
    // On an exception the builder is undone first and the unique_ptr then frees the root.
    Build(text, *root);
    return root;
}

}  // namespace torvane
