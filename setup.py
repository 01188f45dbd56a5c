# SPDX-License-Identifier: MIT
"""Builds the compiled part of the vandrel package with CMake, for the
interpreter running this build, and takes the version from CMakeLists.txt."""

import pathlib
import re
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

SOURCE = pathlib.Path(__file__).resolve().parent


class CMakeExtension(Extension):
    def __init__(self, name):
        super().__init__(name, sources=[])


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        target = pathlib.Path(self.get_ext_fullpath(ext.name)).resolve()
        build = pathlib.Path(self.build_temp).resolve() / "cmake"
        subprocess.run(
            ["cmake", "-S", str(SOURCE), "-B", str(build), "-G", "Ninja",
             "-DCMAKE_BUILD_TYPE=Release", f"-DPython3_EXECUTABLE={sys.executable}",
             "-DVANDREL_BUILD_PYTHON=ON", "-DVANDREL_BUILD_TESTS=OFF",
             "-DVANDREL_BUILD_BENCHMARKS=OFF", "-DVANDREL_BUILD_EXAMPLES=OFF",
             "-DVANDREL_BUILD_PROGRAMS=OFF", "-DVANDREL_INSTALL=OFF"],
            check=True)
        subprocess.run(["cmake", "--build", str(build), "--target", "_vandrel"], check=True)
        built = next((build / "python" / "vandrel").glob("_vandrel*.so"))
        target.parent.mkdir(parents=True, exist_ok=True)
        self.copy_file(str(built), str(target))


version = re.search(r"project\(vandrel VERSION ([0-9.]+)",
                    (SOURCE / "CMakeLists.txt").read_text(encoding="utf-8")).group(1)
setup(version=version, ext_modules=[CMakeExtension("vandrel._vandrel")],
      cmdclass={"build_ext": CMakeBuild})
