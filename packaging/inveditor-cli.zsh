#compdef inveditor-cli
# zsh completion for inveditor-cli: the commands, each command's options,
# folders after --game, saves (*.sav) and backups (*.bak) for file arguments.

_inveditor-cli() {
    local curcontext="$curcontext" state line ret=1
    typeset -A opt_args
    local -a commands=(
        'show:print the 96 slots of a save'
        'items:list the items of the save'"'"'s module'
        'modifiers:list the game'"'"'s item modifiers'
        'set:give slots another item and modifier'
        'restore:put a backup back in the save'"'"'s place'
        'backups:list the editor'"'"'s backups of a save'
        'check:list the slots that are not in order'
    )

    _arguments -C \
        '--game=[the game folder]:game folder:_files -/' \
        '(- *)'{-h,--help}'[print the usage]' \
        '(- *)--version[print the version]' \
        '1:command:->command' \
        '*::argument:->argument' && ret=0

    case $state in
        command)
            _describe -t commands command commands && ret=0
            ;;
        argument)
            curcontext="${curcontext%:*:*}:inveditor-cli-$words[1]:"
            local -a common=('--game=[the game folder]:game folder:_files -/'
                '(- *)'{-h,--help}'[print the help of the command]')
            case $words[1] in
                show)
                    _arguments $common '--json[print one JSON document]' \
                        '1:save:_files -g "*.sav(-.)"' && ret=0
                    ;;
                items)
                    _arguments $common '--json[print one JSON document]' \
                        '--find=[only the entries that hold every word]:text: ' \
                        '--type=[only the items of these types]:type:(horse one-handed two-handed polearm arrows bolts shield bow crossbow thrown goods head body foot hand pistol musket bullets animal book other)' \
                        '1:save:_files -g "*.sav(-.)"' && ret=0
                    ;;
                modifiers)
                    _arguments $common '--json[print one JSON document]' \
                        '--find=[only the entries that hold every word]:text: ' \
                        '--for=[only the modifiers that the game gives the item]:item: ' \
                        '1:save:_files -g "*.sav(-.)"' && ret=0
                    ;;
                set)
                    _arguments $common \
                        '--dry-run[print what would change, write nothing]' \
                        '--no-backup[keep no backup of the save]' \
                        '1:save:_files -g "*.sav(-.)"' \
                        '*:assignment (SLOT=ITEM[\:MODIFIER]): ' && ret=0
                    ;;
                restore)
                    _arguments $common \
                        '1:save:_files -g "*.sav(-.)"' \
                        '2:backup:_files -g "*.bak(-.)"' && ret=0
                    ;;
                backups | check)
                    _arguments $common '--json[print one JSON document]' \
                        '1:save:_files -g "*.sav(-.)"' && ret=0
                    ;;
            esac
            ;;
    esac
    return ret
}

_inveditor-cli "$@"
