#!/usr/bin/env bash
# The twinlead study as a Slurm job array: one array task per separation, each
# an independent batch run on one core. Submit with
#   sbatch twinlead_study.slurm
# and, when the array has finished, join the records:
#   cat study/sep_*/results.jsonl > study/study.jsonl
#SBATCH --job-name=twinlead-study
#SBATCH --array=0-5
#SBATCH --cpus-per-task=1
#SBATCH --mem=1G
#SBATCH --time=00:10:00
#SBATCH --output=study/slurm-%A_%a.out
set -euo pipefail
separations=(0.1 0.15 0.2 0.3 0.5 0.8)
sep="${separations[$SLURM_ARRAY_TASK_ID]}"
srun "$SLURM_SUBMIT_DIR/one_run.sh" "$sep" "$SLURM_SUBMIT_DIR/study"
