// Reading members of a parsed reply without ever throwing. Strings in a parsed
// reply are bytes of code page 936 (see CMarlow::ParseReply).
#pragma once

#include <platform/CString.h>

#include <json/value.h>

// Null, missing or an array/object: ""; a string: its text; a boolean:
// "true"/"false"; a number: its decimal text.
CString JsonText(const Json::Value& value);
// Null or missing: 0; a real is cut toward zero (saturated to the int range);
// a boolean 0/1; a string: the C run time's leading-digits conversion.
int JsonInt(const Json::Value& value);
double JsonReal(const Json::Value& value);
// What JsonText makes of a real ("%.15g") and JsonInt of any number.
CString JsonRealText(double value);
int JsonNumberInt(double value);
// The member of an object, or a null value when value is no object or lacks it.
const Json::Value& JsonMember(const Json::Value& value, const char* key);
