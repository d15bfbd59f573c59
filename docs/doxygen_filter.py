#!/usr/bin/env python3
"""Hands a header to Doxygen the way a reader sees it.

The headers comment in plain `//` lines: a comment line becomes `///`, a comment after a
declaration `/**< */`. A property's accessors (`Foo()`, its const twin, `SetFoo(v)`) on
consecutive lines form one member group, so that the comment above the getter documents
the whole property; so does a table of constants of one type under its comment. Line
numbers stay as they are.
"""
import re
import sys

DECLARED_NAME = re.compile(r"([A-Za-z_]\w*)\s*\(")
QUALIFIERS = {"const", "virtual", "static", "explicit", "inline", "constexpr", "override",
              "void", "bool", "int", "double", "return", "operator", "noexcept"}


def accessor_name(line):
    """The name of the function a one-line member declaration declares, or None."""
    code = line.split("//")[0].strip()
    if not code or code.startswith(("//", "#", "}", "{", "public:", "private:", "protected:")):
        return None
    if not code.endswith((";", "}")):  # only declarations complete on their line
        return None
    for match in DECLARED_NAME.finditer(code):
        if match.group(1) not in QUALIFIERS:
            return match.group(1)
    return None


CONSTANT = re.compile(r"^\s*(?:inline\s+)?constexpr\s+[\w:]+\s+(\w+)\s*=")


def constant_type(line):
    """The type of a one-line constant definition (`constexpr TColor clRed = ...;`), or None."""
    match = CONSTANT.match(line)
    return line.split()[1] if match and line.rstrip().endswith(";") else None


def property_of(name):
    return name[3:] if name and name.startswith("Set") and len(name) > 3 else name


LINK_REQUEST = re.compile(r"(?<!\\)#(?=\w)")


def filter_lines(lines):
    out = []
    for line in lines:
        stripped = line.lstrip()
        if stripped.startswith("//") and not stripped.startswith("///"):
            # "#13" in a comment is a character code, not a link to a symbol.
            line = LINK_REQUEST.sub(r"\\#", line.replace("//", "///", 1))
        elif "//" in line and not stripped.startswith("#") and '"' not in line.split("//")[0]:
            code, _, comment = line.partition("//")
            if code.strip() and not comment.startswith("/"):
                # A block of its own, so that it does not run into a comment below.
                line = code + "/**<" + LINK_REQUEST.sub(r"\\#", comment.rstrip("\n")) + " */\n"
        out.append(line)

    # Runs of accessors of one property become one member group.
    i = 0
    while i < len(out):
        name = accessor_name(out[i])
        kind = constant_type(out[i])
        j = i + 1
        if kind:  # a table of constants of one type shares the comment above it
            while j < len(out) and constant_type(out[j]) == kind:
                j += 1
        elif name:
            prop = property_of(name)
            while j < len(out) and accessor_name(out[j]) and property_of(accessor_name(out[j])) == prop:
                j += 1
        if j - i >= 2:
            start = i  # the group takes the comment above its first accessor
            while start > 0 and out[start - 1].lstrip().startswith("///") and "@}" not in out[start - 1]:
                start -= 1
            out[start] = "/** @{ */ " + out[start]
            out[j - 1] = out[j - 1].rstrip("\n") + " /** @} */\n"
        i = j
    return out


if __name__ == "__main__":
    with open(sys.argv[1], encoding="utf-8") as header:
        lines = filter_lines(header.readlines())
    # Every header is documented, so that an undocumented free function is reported too.
    if lines:
        lines[0] = "/** @file */ " + lines[0]
    sys.stdout.write("".join(lines))
