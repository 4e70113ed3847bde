// What the end-to-end tests in C++ ask of the X server through xdotool and other commands.
#pragma once
#include <gtest/gtest.h>

#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <string>

// Runs `xdotool ARGS`, which must succeed, and lets the window answer.
inline void Xdo(const std::string& args)
{
    ASSERT_EQ(std::system(("xdotool " + args).c_str()), 0) << args;
    QTest::qWait(300);
}

// What a command prints.
inline std::string Run(const std::string& command)
{
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[256];
        while (std::fgets(buf, sizeof buf, p))
            out += buf;
        pclose(p);
    }
    return out;
}
