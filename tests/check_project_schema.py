#!/usr/bin/env python3
"""Checks the project file schema against the files the program reads and
writes: the example project, and every example setup file converted by
`girdo convert`. Also that the schema refuses what the reader refuses at
places a schema can see (an unknown key, a node outside the beam).

    check_project_schema.py SCHEMA GIRDO EXAMPLES_DIR
"""
import json
import pathlib
import subprocess
import sys
import tempfile

from jsonschema import Draft202012Validator


def main():
    schema_path, girdo, examples = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3])
    schema = json.loads(pathlib.Path(schema_path).read_text(encoding="utf-8"))
    Draft202012Validator.check_schema(schema)
    validator = Draft202012Validator(schema)
    failures = 0

    def check(name, document, valid=True):
        nonlocal failures
        errors = list(validator.iter_errors(document))
        if valid and errors:
            failures += 1
            print(f"{name}: refused by the schema: {errors[0].message} at {list(errors[0].path)}")
        if not valid and not errors:
            failures += 1
            print(f"{name}: taken by the schema, but the program refuses it")

    example = json.loads((examples / "load_cases.girdo").read_text(encoding="utf-8"))
    check("load_cases.girdo", example)
    with tempfile.TemporaryDirectory() as tmp:
        for setup in sorted(examples.glob("*.gdo")):
            target = pathlib.Path(tmp) / (setup.stem + ".girdo")
            subprocess.run([girdo, "convert", str(setup), str(target)], check=True)
            check(target.name, json.loads(target.read_text(encoding="utf-8")))

    bad = json.loads(json.dumps(example))
    bad["cases"][0]["forces"][0]["node"] = 34
    check("a node outside the beam", bad, valid=False)
    bad = json.loads(json.dumps(example))
    bad["structure"]["colour"] = "red"
    check("an unknown key", bad, valid=False)
    bad = json.loads(json.dumps(example))
    bad["combinations"][0]["factors"]["Q"] = [1.5, 0.0, 1.0]
    check("a factor of three numbers", bad, valid=False)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
