/*
 * Turns the text of a stored description into live components in two stages. TParser first reads
 * the whole text into a tree of TObjectNode, so a syntax error is reported before any component
 * exists. TBuilder then walks that tree depth first, creating each nested component, naming it,
 * linking it to a field of the root, placing it on its container and writing its properties. If a
 * step throws, the builder's destructor undoes the links and frees what was created; Finish ends
 * the reading and makes the result permanent.
 */
#include "host/controls/form_reader.h"

#include <vector>

#include "host/controls/controls.h"
#include "host/controls/published.h"
#include "host/controls/stored_value.h"

namespace {

// Objects nested deeper than this are refused rather than risking the stack.
constexpr int MaxObjectDepth = 64;

// The value is kept as parsed and is only matched to a real property when the builder writes it.
// Line is kept so that a failure at that later point can still name the place in the text.
struct TPropertyNode {
    std::string Name;
    TStoredValue Value;
    int Line = 0;
};

struct TObjectNode {
    std::string Name;
    std::string ClassName;
    int Line = 0;
    std::vector<TPropertyNode> Properties;
    // Nested objects follow all properties in the text, so a property written after a nested
    // object fails with "expected 'end'".
    std::vector<TObjectNode> Children;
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
    return t.Kind == tkIdent && t.Text.find('.') == std::string::npos && !IsKeyword(t, "object") &&
           !IsKeyword(t, "end");
}

// The syntax of the whole description, checked before anything is created.
class TParser {
public:
    // Loads the first token, because FToken holds the next token not yet consumed whenever a
    // parsing method starts.
    explicit TParser(std::string_view text) : FLexer(text) { Advance(); }

    TObjectNode Parse()
    {
        TObjectNode root = Object(0);
        if (FToken.Kind != tkEnd)
            Fail(FToken.Line, "unexpected " + DescribeToken(FToken) + " after the last 'end'");
        return root;
    }

private:
    void Advance() { FToken = FLexer.Next(); }

    // Starts with FToken on 'object' and returns with it on the token after the matching 'end',
    // which lets the caller test at once for a sibling or its own 'end'.
    TObjectNode Object(int depth)
    {
        if (!IsKeyword(FToken, "object"))
            Fail(FToken.Line, "expected 'object', found " + DescribeToken(FToken));
        // The root has depth 0, so 64 levels (0 to 63) pass and the 65th is refused. This also
        // bounds the recursion in BuildChild, which follows the same tree.
        if (depth >= MaxObjectDepth)
            Fail(FToken.Line, "objects nested too deeply");
        TObjectNode node;
        node.Line = FToken.Line;
        Advance();
        Header(node);
        while (FToken.Kind == tkIdent && !IsKeyword(FToken, "object") && !IsKeyword(FToken, "end"))
            node.Properties.push_back(Property());
        while (IsKeyword(FToken, "object"))
            node.Children.push_back(Object(depth + 1));
        if (!IsKeyword(FToken, "end"))
            Fail(FToken.Line, "expected 'end', found " + DescribeToken(FToken));
        Advance();
        return node;
    }

    // "Name: TClass", or "TClass" alone for an unnamed object.
    void Header(TObjectNode& node)
    {
        // The first name stays undecided until the next token is seen: "Label1: TLabel" fills Name
        // and ClassName, while "TLabel" alone fills ClassName and leaves Name empty.
        if (!IsPlainName(FToken))
            Fail(FToken.Line, "expected a component name, found " + DescribeToken(FToken));
        std::string first = FToken.Text;
        Advance();
        if (!IsSymbol(FToken, ":")) {
            node.ClassName = std::move(first);
            return;
        }
        Advance();
        if (!IsPlainName(FToken))
            Fail(FToken.Line, "expected a class name after ':', found " + DescribeToken(FToken));
        node.Name = std::move(first);
        node.ClassName = FToken.Text;
        Advance();
    }

    TPropertyNode Property()
    {
        TPropertyNode p;
        p.Name = FToken.Text;
        p.Line = FToken.Line;
        Advance();
        if (!IsSymbol(FToken, "="))
            Fail(FToken.Line, "expected '=' after property name");
        // FToken is still the '=' here. The value's first token comes straight from the lexer, and
        // ParseValueTokens leaves the token after the value in FToken, which restores the
        // lookahead for the next property.
        const TToken first = FLexer.Next();
        p.Value = ParseValueTokens(FLexer, first, FToken);
        return p;
    }

    TStoredLexer FLexer;
    TToken FToken;
};

TObjectNode ParseDescription(std::string_view text)
{
    try {
        return TParser(text).Parse();
    } catch (const EStoredSyntax& e) {
        // The message already begins with "line N:", so it is passed on as it is; Fail would add a
        // second prefix.
        throw EReadError(e.Message());
    }
}

// Creates and fills the components of a parsed description. Until Commit, everything it
// created is freed (and every field it set cleared) when it is destroyed.
class TBuilder {
public:
    explicit TBuilder(TComponent& root) : FRoot(root), FRootView(PublishedObject(root)) {}
    TBuilder(const TBuilder&) = delete;
    TBuilder& operator=(const TBuilder&) = delete;

    ~TBuilder()
    {
        if (FCommitted)
            return;
        // Fields are cleared before anything is freed, so none is left pointing at a dead
        // component. Freeing runs newest first, which takes nested components before their
        // containers. The root is not freed here; it belongs to the caller.
        for (const auto& [field, self] : FFields)
            field->Assign(self, nullptr);
        for (auto it = FCreated.rbegin(); it != FCreated.rend(); ++it)
            TComponent::Free(*it);
        FRoot.SetComponentState(FRoot.ComponentState() - TComponentState{csLoading, csReading});
    }

    void BuildRoot(const TObjectNode& node)
    {
        StartLoading(FRoot);
        // An unnamed root keeps the name it already has.
        if (!node.Name.empty())
            Guard(node.Line, [&] { FRoot.SetName(node.Name); });
        WriteProperties(FRoot, node);
        for (const TObjectNode& child : node.Children)
            BuildChild(child, FRoot);
    }

    // Reading is over: csReading goes, then Loaded in creation order, the root first.
    void Finish()
    {
        // csReading is removed from every component before the first Loaded runs, so no Loaded
        // meets a component still marked as reading.
        FRoot.SetComponentState(FRoot.ComponentState() - TComponentState{csReading});
        for (TComponent* c : FCreated)
            c->SetComponentState(c->ComponentState() - TComponentState{csReading});
        FRoot.Loaded();
        for (TComponent* c : FCreated)
            c->Loaded();
        // Set last, so an exception from a Loaded method still undoes the whole build.
        FCommitted = true;
    }

private:
    // Runs one step and gives its error the line of the text it came from. An EReadError passes
    // unchanged, since it may already carry the more exact line.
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

    void BuildChild(const TObjectNode& node, TComponent& container)
    {
        const TPublishedClass* cls = FindPublishedClass(node.ClassName);
        if (!cls)
            Fail(node.Line, "unknown class " + node.ClassName);
        if (!cls->CanCreate())
            Fail(node.Line, "class " + node.ClassName + " cannot be created");
        TComponent* component = nullptr;
        // The root is the owner at every depth; the container matters only for placing a control.
        Guard(node.Line, [&] { component = &cls->CreateInstance(FRoot); });
        // Recorded before any further step, so that a failure in naming, placing or writing still
        // frees the component.
        FCreated.push_back(component);
        StartLoading(*component);
        Guard(node.Line, [&] { component->SetName(node.Name); });
        AssignField(node, *component);
        // The parent is set before the properties, so setters run on a control that is already
        // placed.
        PlaceOn(node, *component, container);
        WriteProperties(*component, node);
        for (const TObjectNode& child : node.Children)
            BuildChild(child, *component);
    }

    // A component without a name or without a matching field is fine and stays unlinked; a field
    // of an unsuitable type is an error.
    void AssignField(const TObjectNode& node, TComponent& component)
    {
        if (node.Name.empty())
            return;
        void* self = FRootView.Object;
        const TFieldInfo* field = FRootView.Class->FindField(node.Name, self);
        if (!field)
            return;
        if (!field->Assign(self, &component))
            Fail(node.Line, "field " + node.Name + " of " + FRootView.Class->Name() + " cannot hold a " +
                                node.ClassName);
        // Only successful assignments are recorded, together with the object they were made on, so
        // the destructor clears exactly those.
        FFields.emplace_back(field, self);
    }

    // Components that are not controls need no parent and are accepted in any container.
    static void PlaceOn(const TObjectNode& node, TComponent& component, TComponent& container)
    {
        auto* control = dynamic_cast<TControl*>(&component);
        if (!control)
            return;
        auto* parent = dynamic_cast<TWinControl*>(&container);
        if (!parent)
            Fail(node.Line, container.ClassName() + " cannot hold the control " + node.Name);
        Guard(node.Line, [&] { control->SetParent(parent); });
    }

    void WriteProperties(TComponent& component, const TObjectNode& node)
    {
        // Properties are written in text order, each guarded with its own line rather than the
        // line of its object.
        const TWriteContext context{&FRoot};
        for (const TPropertyNode& p : node.Properties)
            Guard(p.Line, [&] { SetPropertyValue(component, p.Name, p.Value, context); });
    }

    TComponent& FRoot;
    TPublishedObject FRootView;
    std::vector<TComponent*> FCreated;
    std::vector<std::pair<const TFieldInfo*, void*>> FFields;
    bool FCommitted = false;
};

void Build(const TObjectNode& node, TComponent& root)
{
    // An exception from either call destroys the builder uncommitted, which is what triggers the
    // undo.
    TBuilder builder(root);
    builder.BuildRoot(node);
    builder.Finish();
}

const TPublishedClass& RootClass(const TObjectNode& node)
{
    const TPublishedClass* cls = FindPublishedClass(node.ClassName);
    if (!cls)
        Fail(node.Line, "unknown class " + node.ClassName);
    if (!cls->CanCreate())
        Fail(node.Line, "class " + node.ClassName + " cannot be created");
    return *cls;
}

} // namespace

void ReadStoredDescription(std::string_view text, TComponent& root)
{
    const TObjectNode node = ParseDescription(text);
    const TPublishedObject view = PublishedObject(root);
    // Checked before building, so a description of another class leaves the root untouched. Either
    // the published name or the object's own ClassName may match, ignoring case.
    if (!SameText(node.ClassName, view.Class->Name()) && !SameText(node.ClassName, root.ClassName()))
        Fail(node.Line, "expected an object of class " + view.Class->Name() + ", found " + node.ClassName);
    Build(node, root);
}

TComponent& CreateFromStoredDescription(std::string_view text, TComponent& owner)
{
    const TObjectNode node = ParseDescription(text);
    const TPublishedClass& cls = RootClass(node);
    TComponent& root = cls.CreateInstance(owner);
    try {
        Build(node, root);
    } catch (...) {
        // The builder inside Build has already freed the nested components by now, so only the
        // root remains.
        TComponent::Free(&root);
        throw;
    }
    return root;
}

std::unique_ptr<TComponent> CreateFromStoredDescription(std::string_view text)
{
    const TObjectNode node = ParseDescription(text);
    const TPublishedClass& cls = RootClass(node);
    std::unique_ptr<TComponent> root = cls.CreateInstance();
    Build(node, *root);
    return root;
}
