#!/usr/bin/env bash
# Records what morvath-cli prints (text and JSON) and captures for a covering set of
# cases, so a change meant to keep every result can be checked with `diff -r`.
#
# usage: tools/snapshot/record-outputs.sh BUILD_BIN_DIR OUT_DIR
#   BUILD_BIN_DIR  the folder with morvath-cli and the bundled cmpds.xls (build/bin)
#   OUT_DIR        created; one .txt, .json and .cells file per case, and exit codes
set -uo pipefail
bin=$(realpath "$1")
out=$2
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
cli="$bin/morvath-cli"
cases=(
  "vp-ideal|--model Ideal vapor-pressure --temperature 25 Ethanol=1 Water=1"
  "vp-unifac|vapor-pressure --temperature 60 Acetone=1 Methanol=2 Water=3"
  "vp-nrtl|--model NRTL vapor-pressure --temperature 40 Ethanol=1 Water=1"
  "vp-cold|--model Ideal vapor-pressure --temperature -212.041 o-Xylene=4.79 Propionic\ acid=0.5"
  "bp-ideal|--model Ideal boiling-point --pressure 760 Benzene=1 Toluene=1"
  "bp-unifac|boiling-point --pressure 760 Ethanol=1 Water=1"
  "bp-nrtl|--model NRTL boiling-point --pressure 300 Acetone=1 Methanol=1 Water=1"
  "bp-huge|boiling-point --pressure 1e12 Ethanol=1 Water=1"
  "bp-six|boiling-point --pressure 760 Ethanol=2 Water=2 Styrene=2 Trichloroethylene=1 Diisopropyl\ ether=1 Methyl\ tert-butyl\ ether=2"
  "dp-ideal|--model Ideal dew-point --pressure 760 Benzene=1 Toluene=1"
  "dp-unifac|dew-point --pressure 760 Ethanol=1 Water=1"
  "dp-nrtl|--model NRTL dew-point --pressure 300 Acetone=1 Methanol=1 Water=1"
  "dp-huge|dew-point --pressure 1e12 Ethanol=1 Water=1"
  "sat-unifac|saturation --pressure 760 --temperature 60 Acetone Water=1"
  "sat-ideal|--model Ideal saturation --pressure 760 --temperature 56.0844 Acetone Water=1"
  "sat-nrtl|--model NRTL saturation --pressure 760 --temperature 90 Ethanol Water=1"
  "bin-unifac|binary-vle --pressure 760 Ethanol Water"
  "bin-nrtl|--model NRTL binary-vle --pressure 760 Ethanol Water"
  "bin-ideal|--model Ideal binary-vle --pressure 500 Benzene Toluene"
  "bin-iso-unifac|binary-vle --temperature 60 Ethanol Water"
  "bin-iso-nrtl|--model NRTL binary-vle --temperature 25 Methanol Water"
  "bin-low|binary-vle --pressure 1e-30 Methyl\ tert-butyl\ ether m-Xylene"
  "dist-unifac|distill --pressure 760 --final 4 --shot 3,0:5 Ethanol=5 Water=5"
  "dist-ideal|--model Ideal distill --pressure 760 --final 2 --step 0.5 --capture-step 1 --shot 1,1:1.5 --shot 0.5,0.5:1 Benzene=3 Toluene=3"
  "dist-nrtl|--model NRTL distill --pressure 760 --final 1 --step 0.25 --shot 1,1,1:2 Methanol=2 Ethanol=2 Water=2"
  "dist-span|distill --pressure 760 --final 2.5 --step 1 Ethanol=5 Water=5"
  "refused|vapor-pressure --temperature -300 Ethanol=1"
)
"$cli" compounds >"$out/compounds.txt" 2>&1
echo "compounds $?" >"$out/exit-codes.txt"
for entry in "${cases[@]}"; do
  name=${entry%%|*}
  args=${entry#*|}
  eval "set -- $args"
  rm -f "$out/$name.xls"
  "$cli" "$@" >"$out/$name.txt" 2>&1
  echo "$name text $?" >>"$out/exit-codes.txt"
  "$cli" --format json --capture "$out/$name.xls" "$@" >"$out/$name.json" 2>&1
  echo "$name json $?" >>"$out/exit-codes.txt"
  if [ -f "$out/$name.xls" ]; then
    "${MORVATH_PYTHON:-/usr/bin/python3}" "$here/dump_cells.py" "$out/$name.xls" >"$out/$name.cells" 2>&1
    rm -f "$out/$name.xls"
  fi
done
echo "recorded $(ls "$out" | wc -l) files in $out"
