#pragma once
#include <string>

// The whole text of a stored-description file; Exception "cannot read 'NAME': why" when
// it cannot be opened or read.
std::string ReadFormFile(const std::string& fileName);
